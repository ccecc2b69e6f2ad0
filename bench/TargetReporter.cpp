/*
 * Prints the usual console report while collecting figures for each (benchmark, measure) pair:
 * each iteration run's real time in milliseconds and its counters. reportTargets later compares
 * the median of those figures with each declared target, and counts a benchmark that errored as
 * missed.
 */
#include "TargetReporter.h"

#include <algorithm>
#include <cstdio>

#include "BenchmarkTarget.h"

namespace corvane::bench {

namespace {

// Takes a copy, so sorting leaves the stored figures untouched. For example, {4, 1, 3, 2} sorts to
// {1, 2, 3, 4}, middle is 2, and the answer is (2 + 3) / 2 = 2.5.
double median(std::vector<double> figures) {
  std::sort(figures.begin(), figures.end());
  const std::size_t middle = figures.size() / 2;
  return figures.size() % 2 == 1 ? figures[middle] : (figures[middle - 1] + figures[middle]) / 2;
}

double realMilliseconds(const benchmark::BenchmarkReporter::Run& run) {
  // The multiplier counts units per second, so dividing gives seconds. For example, 250
  // microseconds becomes 250 / 1e6 * 1000 = 0.25 ms.
  return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000;
}

}  // namespace

std::vector<TargetReporter::Target>& TargetReporter::declared() {
  static std::vector<Target> targets;
  return targets;
}

void TargetReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Aggregate runs are skipped, so each repetition adds one figure and the median is taken over
    // repetitions.
    if (run.run_type != Run::RT_Iteration) continue;
    const std::string& name = run.run_name.function_name;
    if (run.error_occurred) {
      _failed.push_back(name);
      continue;
    }
    _figures[{name, BenchmarkTarget::kMilliseconds}].push_back(realMilliseconds(run));
    for (const auto& [counter, value] : run.counters) {
      _figures[{name, counter}].push_back(value.value);
    }
  }
}

bool TargetReporter::reportTargets() const {
  bool met = true;
  for (const Target& target : declared()) {
    const bool failed =
        std::find(_failed.begin(), _failed.end(), target.benchmark) != _failed.end();
    const auto found = _figures.find({target.benchmark, target.measure});
    // A failed benchmark records no figures, so the failure check must come before this skip.
    if (!failed && found == _figures.end()) continue;  // not run, e.g. filtered out
    if (failed) {
      std::printf("TARGET MISSED %s: the benchmark failed\n", target.benchmark.c_str());
      met = false;
      continue;
    }
    const double figure = median(found->second);
    const bool ok = figure <= target.atMost;
    std::printf("%s %s: %.2f %s (target: at most %g)\n", ok ? "target met" : "TARGET MISSED",
                target.benchmark.c_str(), figure, target.measure.c_str(), target.atMost);
    met = met && ok;
  }
  return met;
}

}  // namespace corvane::bench
