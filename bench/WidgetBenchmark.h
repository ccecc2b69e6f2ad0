#pragma once
// What the benchmarks of real screens share: their main (a widget application on a temporary
// home, offscreen unless told otherwise, exit status 1 when a BenchmarkTarget is missed) and a
// reading of the process's resident memory.

namespace corvane::bench {

// Resident memory in kB, from the kernel's view of this process; 0 where it cannot be read.
long residentKilobytes();
// The highest resident memory in kB since the start or since the last resetPeakResident().
long peakResidentKilobytes();
// Starts the peak again from the present resident memory.
void resetPeakResident();

}  // namespace corvane::bench
