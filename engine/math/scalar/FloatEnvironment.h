#pragma once
// Run-time check of the floating-point environment. The engine's epsilon is
// the smallest denormal, so denormal arithmetic must not be flushed to zero;
// the boot code logs an error when this returns true.

namespace eng {

// True when denormal results are flushed to zero or denormal inputs are read
// as zero by the current thread's floating-point unit.
bool FlushToZeroIsOn();

}  // namespace eng
