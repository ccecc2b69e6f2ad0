/*
 * When constructed, each target appends its benchmark, measure and limit to TargetReporter's
 * declared list.
 */
#include "BenchmarkTarget.h"

#include "TargetReporter.h"

namespace corvane::bench {

BenchmarkTarget::BenchmarkTarget(std::string benchmark, std::string measure, double atMost) {
  TargetReporter::declared().push_back({std::move(benchmark), std::move(measure), atMost});
}

}  // namespace corvane::bench
