#pragma once
// How many threads each threaded step of the program uses (the band factorization and its first touch,
// member forces, subdivision, combination, workbook compression, the sparse solver's BLAS and OpenMP):
// the processors this process may run on (its CPU affinity, as `taskset` or a container sets it), at
// most kMaxAutomaticThreads, unless the environment variable KP_THREADS gives a count.
// The machine's processor count is not used, because under a narrower affinity the extra threads only
// take turns on the allowed processors; nor is the load average, which tells about other programs' work
// and not about what this one gains from its threads.

namespace kp {

// Threads when the allowed processors are more: on 8 processors the steps gained little or lost beyond
// four threads.
constexpr int kMaxAutomaticThreads = 4;
// The largest count KP_THREADS gives; a larger number gives this one.
constexpr int kMaxThreadSetting = 256;

// The rule: the count in `setting` (the text of KP_THREADS; null when unset) when it is a whole number of
// at least 1, otherwise min(allowedProcessors, kMaxAutomaticThreads); never less than 1.
int threadsFor(int allowedProcessors, const char* setting);

// Processors the calling thread may run on (its affinity, which threads inherit from the process); at
// least 1.
int allowedProcessors();

// threadsFor(allowedProcessors(), the environment's KP_THREADS).
int automaticThreads();

// The count KP_THREADS gives as threadsFor reads it; 0 when it is unset or not a whole number from 1.
int threadSetting();

// Threads for work in pieces that each keep to small data of their own (the sections of a column sheet, each
// searching among its own figures): every processor this process may run on, unless KP_THREADS gives a
// count. Such work kept gaining up to eight threads on eight processors, where the steps above did not.
int piecewiseThreads();

} // namespace kp
