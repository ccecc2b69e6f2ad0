#pragma once
// The console report of Google Benchmark, which also checks every declared target.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace corvane::bench {

class TargetReporter : public benchmark::ConsoleReporter {
 public:
  struct Target {
    std::string benchmark;
    std::string measure;
    double atMost;
  };
  // Where BenchmarkTarget adds itself before main runs.
  static std::vector<Target>& declared();

  void ReportRuns(const std::vector<Run>& runs) override;
  // Prints one line per target of a benchmark that ran; false when one was missed or failed.
  bool reportTargets() const;

 private:
  // The figures each (benchmark, measure) took, one per repetition.
  std::map<std::pair<std::string, std::string>, std::vector<double>> _figures;
  std::vector<std::string> _failed;
};

}  // namespace corvane::bench
