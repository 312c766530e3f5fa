// When a file's stamp tells that its content is still what was read with it.
// A write changes a file's modified time to the file system's clock, which
// ticks coarsely (a few milliseconds on Linux and NTFS, two seconds on FAT):
// a write within the same tick as the version read may leave the stamp as it
// was. A stamp whose times are older than the moment of the read by more
// than a tick is safe from that, since any later write stamps a later tick.
#pragma once

#include <cstdint>

#include "runtime/file_layer.h"

namespace runtime {

// This machine's clock, in the stamps' units: nanoseconds since 1970.
std::int64_t StampClockNow();

// Whether `stamp`, taken at or after `read_at` (StampClockNow before the
// read began), vouches for the content read with it. One of a file system
// that keeps no change time never does.
bool StampVouches(const FileStamp& stamp, std::int64_t read_at);
// Whether a read soon will vouch for the stamp: not one of a file system
// without change times, nor one whose times are ahead of this clock (a
// share's, or a file touched into the future).
bool StampMayVouch(const FileStamp& stamp);
// The moment from which a read of the file vouches for its stamp.
std::int64_t VouchesFrom(const FileStamp& stamp);

}  // namespace runtime
