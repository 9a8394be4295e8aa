#include "SharedLockWaitBox.h"

#include "LanguageTexts.h"
#include "MessageSink.h"
#include "ParamLibTexts.h"
#include "ParamLibraryLock.h"
#include "Progress.h"

int SharedLockWaitBox::dotCounter_ = 0;

SharedLockWaitBox::SharedLockWaitBox(SharedLibraryLock& lock, const std::filesystem::path& shared)
    : lock_(lock), waitText_(ParamLibSharedWaitText(shared, lock.Holder())) {}

// A Cancel that came as the lock came free still cancels: the save goes on only with the lock taken and
// the wait never stopped.
int SharedLockWaitBox::Result() const {
    return lock_.Held() && !StopRequested() ? platform::kResultOk : platform::kResultCancel;
}

WorkerBoxLayout SharedLockWaitBox::Layout() const {
    WorkerBoxLayout layout;
    layout.caption = ParamLibSharedWaitCaption();
    layout.stopButtonId = kCancelButtonId;
    layout.stopText = GetLangText("ItemCommon", "2");
    layout.waitText = waitText_;
    return layout;
}

int& SharedLockWaitBox::DotCounter() {
    return dotCounter_;
}

// No bound of its own: a lock held longer than any save takes is cleared as left behind, and the
// operator may cancel at any moment.
void SharedLockWaitBox::Work() {
    WaitText.Set(waitText_);
    lock_.WaitFor(SharedLibraryLock::kNoEnd, StopToken());
    failed = lock_.Held() ? 0 : 1;
    threadHandle = false;
}

bool WaitForSharedLockBehindBox(SharedLibraryLock& lock, const std::filesystem::path& shared) {
    SharedLockWaitBox box(lock, shared);
    return box.DoModal() != platform::kResultOk;
}
