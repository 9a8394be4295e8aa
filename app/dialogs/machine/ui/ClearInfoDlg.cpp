#include "ClearInfoDlg.h"

#include "DialogControls.h"
#include "DialogMessages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The language keys of the counters' boxes, in Counter order.
constexpr const char* kCounterKeys[kCounterCount] = {"3", "8", "4", "2", "7", "5", "6"};

}  // namespace

CClearInfoDlg::CClearInfoDlg(QWidget* parent, VendorPasswordPrompt passwordPrompt)
    : dialogkit::DialogPage(parent), passwordPrompt_(std::move(passwordPrompt)) {
    // Clear all stands above the group of the seven counters it sets.
    auto* column = new QVBoxLayout(this);
    clearAll_ = dialogkit::MakeCheck(this, kClearAllCheck, {});
    column->addWidget(clearAll_);
    QGroupBox* group = dialogkit::MakeGroup(this, kCounterGroup, {});
    auto* groupColumn = new QVBoxLayout(group);
    for (int counter = 0; counter < kCounterCount; ++counter) {
        counters_[counter] = dialogkit::MakeCheck(group, kFirstCounterCheck + counter, {});
        groupColumn->addWidget(counters_[counter]);
    }
    column->addWidget(group);
    execute_ = dialogkit::MakeButton(this, kExecuteButton, {});
    column->addWidget(execute_, 0, Qt::AlignRight);
    column->addStretch(1);
    connect(clearAll_, &QCheckBox::clicked, this, [this] { OnClearAll(); });
    connect(execute_, &QPushButton::clicked, this, [this] { OnClear(); });

    LoadLangText();
    clearAll_->setChecked(true);
    OnClearAll();
}

void CClearInfoDlg::LoadLangText() {
    clearAll_->setText(QString::fromStdString(ClearInfoText("1")));
    for (int counter = 0; counter < kCounterCount; ++counter) {
        counters_[counter]->setText(QString::fromStdString(ClearInfoText(kCounterKeys[counter])));
    }
    execute_->setText(QString::fromStdString(ClearInfoText("9")));
}

CounterSelection CClearInfoDlg::Chosen() const {
    CounterSelection chosen{};
    for (int counter = 0; counter < kCounterCount; ++counter) {
        chosen[counter] = counters_[counter]->isChecked();
    }
    return chosen;
}

void CClearInfoDlg::OnClearAll() {
    for (QCheckBox* counter : counters_) {
        counter->setChecked(clearAll_->isChecked());
    }
}

void CClearInfoDlg::OnClear() {
    dialogkit::DialogMessageSink messages(this);
    ClearCounters(Chosen(), messages, passwordPrompt_);
}
