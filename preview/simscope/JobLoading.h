// The one door through which the preview reads a job file: every load of the simulation window goes
// through LoadJobRecords, so the reader behind it can be exchanged in one place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "JobHeaderScan.h"
#include "JobRecord.h"

namespace simscope {

// Fills `records` with the job file at `utf8Path` in the bulk form, a ramped cut kept as one record and
// every axis move, of any axis, as a kAxisStep record in its place (PreviewJob.h), reusing their
// capacity, and `header` with the job's header; false when the file cannot be read, holds no command, or
// its records do not fit in memory (what `records` then holds is of no use). `readerFlag` is the
// caller's reader option, which the reader accepts and leaves without effect.
bool LoadJobRecords(const std::string& utf8Path, std::uint16_t readerFlag,
                    std::vector<jobscan::JobRecord>& records, jobscan::JobHeader& header);

}  // namespace simscope
