#pragma once

// The processors a thread may run on (its affinity mask), and the binding of
// a thread to one of them.

namespace rtl {

// The number of processors in the calling thread's affinity mask (on
// Windows, in its process's, within the process's processor group of at
// most 64); 0 where the mask cannot be read or the system has none.
[[nodiscard]] int AffinityProcessorCount() noexcept;

// Binds the calling thread to the processor at `index` (from 0, in the
// system's order) of the calling thread's affinity mask as it stands, and
// returns true. Returns false and leaves the thread's mask as it was where
// `index` is outside [0, AffinityProcessorCount()) or the mask cannot be read
// or written.
bool BindThreadToProcessor(int index) noexcept;

}  // namespace rtl
