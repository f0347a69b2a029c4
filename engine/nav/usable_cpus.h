// How many CPUs this process may run on: its affinity mask (taskset, a container's cpuset), not
// the machine's core count, so worker pools do not oversubscribe a pinned process.
#pragma once

namespace engine {

// At least 1.
unsigned usable_cpu_count();

}  // namespace engine
