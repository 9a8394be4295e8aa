#include "DrawingLoan.h"

DrawingLoan::DrawingLoan(CCadMgr& manager) : manager_(manager), lent_(!manager.LentToWorker()) {
    if (lent_) {
        manager_.LendToWorker();
    }
}

DrawingLoan::~DrawingLoan() {
    if (!lent_) {
        return;
    }
    manager_.TakeBackFromWorker();
    manager_.PostToOwner(kDrawingReturnedMessage);
}
