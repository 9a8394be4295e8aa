// Moving a whole machine parameter record between the program and the controller, one controller call
// per value in a fixed order. The caller has opened the connection and closes it afterwards; while a
// transfer runs, ProgressRatio tells how far it has come.
#pragma once

#include "MachineParaRecords.h"

#include <stop_token>

// The progress divisors: each transfer's calls (and, for the user record, one step more), so that a
// finished vendor transfer stands just below 1 and a finished user transfer at 1.
inline constexpr double kVendorReadSteps = 57;
inline constexpr double kVendorWriteSteps = 67;
inline constexpr double kUserReadSteps = 30;
inline constexpr double kUserWriteSteps = 35;

// Fill the record from the controller: 1 when every call succeeded, 0 at the first failed call (no
// further call is made, and the record is then partly read). Every value read is brought into its
// field's range (MachineParaRanges.h) where the controller's mapping has not already done so, and a
// value that is not a finite number takes the field's built-in value: a controller's odd value must
// never reach the settings files, which the next start would refuse whole. A stop requested while a
// call waits ends the read as a failed call would once that call has its answer: nothing more is asked.
int ReadVendorPara(CVendorPara& record, std::stop_token stop = {});
int ReadUserPara(CUserPara& record, std::stop_token stop = {});

// Send the record: 1 when every call succeeded, 0 at the first failure, with the controller partly
// written. The bytes of the shared machine words that belong to the other record go back as the
// controller gave them; the panel language is never sent.
int WriteVendorPara(CVendorPara record);
int WriteUserPara(CUserPara record);
