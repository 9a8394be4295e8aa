#include "OtherParaDlg.h"

#include "DialogControls.h"
#include "MachineParaRecords.h"
#include "MachineTexts.h"
#include "VendorPageTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString OtherText(const char* key) {
    return MachineText("OtherParaDlg", key);
}

// The four lists: control, label key, item keys in index order, and the field the index goes into.
struct ListRow {
    int controlId;
    const char* labelKey;
    std::vector<const char*> itemKeys;
    std::uint16_t CVendorPara::*field;
};

const std::array<ListRow, 4>& ListRows() {
    static const std::array<ListRow, 4> rows{{
        {COtherParaDlg::kMachineTypeList, "2", {"3", "4", "5"}, &CVendorPara::machineType},
        {COtherParaDlg::kTransmissionList, "6", {"7", "8", "9", "A"}, &CVendorPara::transmission},
        {COtherParaDlg::kZFunctionList, "B", {"C", "D"}, &CVendorPara::zFunction},
        {COtherParaDlg::kFeedModeList, "E", {"F", "G"}, &CVendorPara::feedMode},
    }};
    return rows;
}

constexpr std::size_t kDelayLabel = 4;

}  // namespace

COtherParaDlg::COtherParaDlg(QWidget* parent) : DialogPage(parent) {
    auto* layout = new QVBoxLayout(this);
    machineGroup_ = dialogkit::MakeGroup(this, 1430, {});
    auto* grid = new QGridLayout(machineGroup_);
    for (std::size_t at = 0; at < ListRows().size(); ++at) {
        const ListRow& row = ListRows()[at];
        labels_[at] = dialogkit::MakeLabel(this, row.controlId + 100, {});
        lists_[at] = new QComboBox(this);
        lists_[at]->setObjectName(QString::number(row.controlId));
        grid->addWidget(labels_[at], static_cast<int>(at), 0);
        grid->addWidget(lists_[at], static_cast<int>(at), 1, 1, 2);
        connect(lists_[at], &QComboBox::activated, this,
                [field = row.field](int index) { gVendorPara.*field = static_cast<std::uint16_t>(index); });
    }
    labels_[kDelayLabel] = dialogkit::MakeLabel(this, other_page::kPowerOffDelayEdit + 100, {});
    delay_ = dialogkit::MakeEdit(this, other_page::kPowerOffDelayEdit);
    connect(delay_, &QLineEdit::editingFinished, this, [this] { CommitDelay(); });
    grid->addWidget(labels_[kDelayLabel], 4, 0);
    grid->addWidget(delay_, 4, 1);
    grid->addWidget(new QLabel("ms (0-3000)", this), 4, 2);
    layout->addWidget(machineGroup_);
    enableGroup_ = dialogkit::MakeGroup(this, 1431, {});
    auto* checks = new QVBoxLayout(enableGroup_);
    protect_ = dialogkit::MakeCheck(this, kProtectCheck, {});
    blower_ = dialogkit::MakeCheck(this, kBlowerCheck, {});
    for (auto [check, field] :
         {std::pair{protect_, &CVendorPara::lidProtectOn}, std::pair{blower_, &CVendorPara::blowerOn}}) {
        checks->addWidget(check);
        connect(check, &QCheckBox::clicked, this, [field = field](bool on) { gVendorPara.*field = on ? 1 : 0; });
    }
    layout->addWidget(enableGroup_);
    layout->addStretch();
    LoadLangText();
    Refresh();
}

void COtherParaDlg::LoadLangText() {
    machineGroup_->setTitle(OtherText("1"));
    enableGroup_->setTitle(OtherText("I"));
    for (std::size_t at = 0; at < ListRows().size(); ++at) {
        labels_[at]->setText(OtherText(ListRows()[at].labelKey));
        lists_[at]->clear();
        for (const char* key : ListRows()[at].itemKeys) {
            lists_[at]->addItem(OtherText(key));
        }
        lists_[at]->setCurrentIndex(gVendorPara.*ListRows()[at].field);
    }
    labels_[kDelayLabel]->setText(OtherText("H"));
    protect_->setText(OtherText("J"));
    blower_->setText(OtherText("K"));
}

void COtherParaDlg::Refresh() {
    for (std::size_t at = 0; at < ListRows().size(); ++at) {
        lists_[at]->setCurrentIndex(gVendorPara.*ListRows()[at].field);
    }
    delay_->setText(QString::fromStdString(ShowTyped(gVendorPara.powerOffDelayMs, other_page::kPowerOffDelayRule.decimals)));
    protect_->setChecked(gVendorPara.lidProtectOn != 0);
    blower_->setChecked(gVendorPara.blowerOn != 0);
}

void COtherParaDlg::CommitDelay() {
    const TypedRule& rule = other_page::kPowerOffDelayRule;
    if (const std::optional<double> committed = CommitTypedText(delay_->text().toStdString(), rule)) {
        gVendorPara.powerOffDelayMs = *committed;
    }
    delay_->setText(QString::fromStdString(ShowTyped(gVendorPara.powerOffDelayMs, rule.decimals)));
}
