#pragma once

namespace hv {

// Keeps memory a large list frees for the next one instead of handing it back
// to the system. Called once at start-up, before the first big list.
void keepFreedHeap();

} // namespace hv
