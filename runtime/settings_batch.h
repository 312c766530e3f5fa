// The item writes a handler makes are held and reach the file once, when the
// handler returns: one file replacement per save instead of one per item, and
// a save is all or nothing. Reads made meanwhile see the held writes.
#pragma once

namespace runtime {

void BeginItemWriteBatch();
void CommitItemWriteBatch();

}  // namespace runtime
