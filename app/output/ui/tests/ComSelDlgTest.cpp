// The connection dialog offscreen: what it shows for the stored choice, which controls each kind greys,
// the searches with and without a controller, and the default address field.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "AtomicFile.h"
#include "ComSelDlg.h"
#include "ConfigFile.h"
#include "ConnectSetting.h"
#include "ConnectionBlock.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "HeldPort.h"
#include "LanguageTexts.h"
#include "ModelledAdapters.h"
#include "RecordingMessageSink.h"
#include "SerialPorts.h"
#include "SettingsFiles.h"
#include "SettingsGlobals.h"
#include "TempHome.h"
#include "TestControllers.h"
#include "WidgetTestApplication.h"

namespace {

using Dlg = CComSelDlg;

QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int at = 0; at < list.count(); ++at) {
        items << list.itemText(at);
    }
    return items;
}

class ComSelDlgTest : public platform::WidgetTest {
  protected:
    void SetUp() override {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        ConnectSetting = CConnectSetting();
        dialogkit::SetMessageSink(&messages_);
        RegisterConnectSettingSerializer();
    }
    void TearDown() override {
        SetConnectionSerializer(nullptr);
        dialogkit::SetMessageSink(nullptr);
        motionlink::link::SetPickedMachine({});
        motionlink::link::SetMachineUsedLast({});
        ConnectSetting = CConnectSetting();
    }

    bool Enabled(const Dlg& dialog, int id) const {
        return dialog.findChild<QWidget*>(QString::number(id))->isEnabled();
    }

    platform::RecordingMessageSink messages_;
};

// The stored form of a connection, to compare one with another whole.
std::vector<std::uint8_t> StoredForm(CConnectSetting connection) {
    platform::Archive archive = platform::Archive::ForStoring();
    connection.Serialize(archive);
    return archive.Bytes();
}

// The connection as "config" in the program folder holds it. The rest of the file was written from the
// settings in memory, so loading it back changes none of them.
CConnectSetting ConnectionOnDisk() {
    const std::optional<std::vector<std::uint8_t>> bytes =
        platform::ReadWholeFile(cutrix::testing::TempHome() / "config");
    if (!bytes) {
        return {};
    }
    const CConnectSetting inMemory = ConnectSetting;
    platform::Archive archive = platform::Archive::ForLoading(*bytes);
    SerializeConfig(archive);
    return std::exchange(ConnectSetting, inMemory);
}

// A choice in the dialog reached "config" only at the program's end: after a crash or a power cut the
// next start went back to the connection of the last clean exit, and a job to the machine used then.
// Each choice is on the disk as the operator makes it.
TEST_F(ComSelDlgTest, AChoiceReachedTheDiskOnlyAtTheProgramsEnd) {
    struct Case {
        const char* name;
        std::uint16_t kindBefore;
        std::function<void(Dlg&)> choose;
    };
    const auto activate = [](Dlg& dialog, int list, int index) {
        auto* entries = dialogkit::Find<QComboBox>(dialog, list);
        entries->setCurrentIndex(index);
        emit entries->activated(index);
    };
    const Case cases[] = {
        {"the network", CConnectSetting::kKindSerial,
         [](Dlg& dialog) { dialogkit::Find<QRadioButton>(dialog, Dlg::kNetworkRadio)->click(); }},
        {"USB", CConnectSetting::kKindNetwork,
         [](Dlg& dialog) { dialogkit::Find<QRadioButton>(dialog, Dlg::kUsbRadio)->click(); }},
        {"a port found", CConnectSetting::kKindSerial,
         [&](Dlg& dialog) { activate(dialog, Dlg::kPortList, 2); }},
        {"an address found", CConnectSetting::kKindNetwork,
         [&](Dlg& dialog) { activate(dialog, Dlg::kAddressList, 2); }},
        {"the default address", CConnectSetting::kKindNetwork,
         [](Dlg& dialog) {
             auto* edit = dialogkit::Find<QLineEdit>(dialog, Dlg::kAddressEdit);
             edit->setText("127.0.0.1");
             emit edit->editingFinished();
         }},
        {"a port search that found nothing", CConnectSetting::kKindSerial,
         [](Dlg& dialog) { dialogkit::Find<QPushButton>(dialog, Dlg::kPortSearch)->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectSetting = CConnectSetting();
        ConnectSetting.kind = c.kindBefore;
        ConnectSetting.portCount = 2;
        ConnectSetting.ports[0] = 4;
        ConnectSetting.ports[1] = 9;
        ConnectSetting.portIndex = 1;
        ConnectSetting.addressCount = 2;
        ConnectSetting.addresses[0] = "10.0.0.1";
        ConnectSetting.addresses[1] = "10.0.0.2";
        SaveAllSettings(cutrix::testing::TempHome());  // the last clean exit
        const std::vector<std::uint8_t> before = StoredForm(ConnectSetting);
        Dlg dialog;
        c.choose(dialog);
        ASSERT_NE(StoredForm(ConnectSetting), before) << "the case chose nothing new";
        EXPECT_EQ(StoredForm(ConnectionOnDisk()), StoredForm(ConnectSetting));
    }
}

TEST_F(ComSelDlgTest, StoredPortIndexSelectsThatPortFound) {
    ConnectSetting.portCount = 3;
    ConnectSetting.ports[0] = 4;
    ConnectSetting.ports[1] = 9;
    ConnectSetting.ports[2] = 12;
    ConnectSetting.portIndex = 2;
    Dlg dialog;
    auto* ports = dialogkit::Find<QComboBox>(dialog, Dlg::kPortList);
    EXPECT_EQ(Items(*ports), (QStringList{"Auto", "COM4 (ttyS3)", "COM9 (ttyS8)", "COM12 (ttyS11)"}));
    EXPECT_EQ(ports->currentIndex(), 2);
    EXPECT_EQ(ports->currentText(), "COM9 (ttyS8)");
}

// The search tried ttyS devices alone, so a controller on a USB serial device was "No Connected Device!"
// and the list held "Auto" only; and a port another program held was searched all the same or told as no
// device. The controller is listed under its number with its device and the device's stable name beside
// it, and is opened once chosen; a port held elsewhere is named in the message.
TEST_F(ComSelDlgTest, PortSearchFoundNoControllerOnAUsbSerialDevice) {
    struct Case {
        const char* name;
        bool heldElsewhere;
        QStringList items;
        std::vector<std::string> messages;
    };
    // Held first: once the program has opened the port, it holds it itself.
    const Case cases[] = {
        {"held by another program",
         true,
         {"Auto"},
         {"No Connected Device! These ports could not be searched: COM257 (ttyUSB0): in use by another "
          "program."}},
        {"free", false, {"Auto", "COM257 (ttyUSB0, usb-Laser_Controller_0001-if00)"}, {}},
    };
    const motionlink::testing::SerialPortsInTheTestFolder serialPorts;
    const std::filesystem::path folder = motionlink::link::SerialDevicePath(1).parent_path();
    motionlink::testing::PlugAdapter({"ttyUSB0", "usb-Laser_Controller_0001-if00", "", "0001"});
    motionlink::emulator::EmulatorOptions options = motionlink::testing::InProcessEmulator::DefaultOptions();
    options.serial = true;
    options.serialLink = folder / "ttyUSB0";
    motionlink::testing::InProcessEmulator controller(options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.Clear();
        std::optional<motionlink::testing::PortHeldByAnotherProcess> other;
        if (c.heldElsewhere) {
            other.emplace(options.serialLink, motionlink::testing::PortHeldByAnotherProcess::How::kLocked);
            ASSERT_TRUE(other->Holding());
        }
        Dlg dialog;
        dialogkit::Find<QPushButton>(dialog, Dlg::kPortSearch)->click();
        auto* ports = dialogkit::Find<QComboBox>(dialog, Dlg::kPortList);
        EXPECT_EQ(Items(*ports), c.items);
        std::vector<std::string> shown;
        for (const auto& box : messages_.Shown()) {
            shown.push_back(box.text);
        }
        EXPECT_EQ(shown, c.messages);
        if (!c.heldElsewhere) {
            ports->setCurrentIndex(1);
            emit ports->activated(1);
            EXPECT_EQ(ConnectSetting.portIndex, 1);
            // The port picked is the machine on it as it was picked.
            EXPECT_EQ(motionlink::link::ThePickedMachine(),
                      motionlink::link::MachineUsedLast::AtPort(257, "usb-Laser_Controller_0001-if00"));
            EXPECT_EQ(ConnectSetting.Open(), 0);
            ConnectSetting.Close();
        }
    }
}

// A search that found a controller on one port listed that one alone, and dropped the port another
// program held without a word. The controller found is listed, and the port the search could not look at
// is named, with why.
TEST_F(ComSelDlgTest, ASearchThatFindsAControllerNamesThePortItCouldNotLookAt) {
    const motionlink::testing::SerialPortsInTheTestFolder serialPorts;
    std::vector<std::unique_ptr<motionlink::testing::InProcessEmulator>> controllers;
    for (const std::uint16_t port : {257, 258}) {
        motionlink::emulator::EmulatorOptions options =
            motionlink::testing::InProcessEmulator::DefaultOptions();
        options.serial = true;
        options.serialLink = motionlink::link::SerialDevicePath(port);
        controllers.push_back(std::make_unique<motionlink::testing::InProcessEmulator>(options));
    }
    const motionlink::testing::PortHeldByAnotherProcess other(
        motionlink::link::SerialDevicePath(257),
        motionlink::testing::PortHeldByAnotherProcess::How::kExclusiveLocked);
    ASSERT_TRUE(other.Holding());
    Dlg dialog;
    dialogkit::Find<QPushButton>(dialog, Dlg::kPortSearch)->click();
    EXPECT_EQ(Items(*dialogkit::Find<QComboBox>(dialog, Dlg::kPortList)),
              (QStringList{"Auto", "COM258 (ttyUSB1)"}));
    ASSERT_EQ(messages_.Shown().size(), 1u);
    EXPECT_EQ(messages_.Shown()[0].text,
              "These ports could not be searched: COM257 (ttyUSB0): in use by another program.");
}

TEST_F(ComSelDlgTest, EachKindEnablesOnlyItsOwnControls) {
    Dlg dialog;
    struct Case {
        int radio;
        std::uint16_t kind;
    };
    for (const Case c : {Case{Dlg::kNetworkRadio, CConnectSetting::kKindNetwork},
                         Case{Dlg::kUsbRadio, CConnectSetting::kKindSerial}}) {
        dialogkit::Find<QRadioButton>(dialog, c.radio)->click();
        const bool serial = c.kind == CConnectSetting::kKindSerial;
        EXPECT_EQ(ConnectSetting.kind, c.kind);
        EXPECT_EQ(dialogkit::Find<QRadioButton>(dialog, Dlg::kUsbRadio)->isChecked(), serial);
        for (const int id : {Dlg::kPortList, Dlg::kPortSearch}) {
            EXPECT_EQ(Enabled(dialog, id), serial) << id;
        }
        for (const int id : {Dlg::kAddressList, Dlg::kAddressSearch, Dlg::kAddressEdit}) {
            EXPECT_EQ(Enabled(dialog, id), !serial) << id;
        }
    }
}

TEST_F(ComSelDlgTest, AddressSearchListsWhatItFoundOrSaysNoDeviceIsConnected) {
    struct Case {
        const char* name;
        bool controllerUp;
        QStringList items;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"one controller", true, {"Default", "127.0.0.1"}, {}},
        {"none", false, {"Default"}, {"No Connected Device!"}},
    };
    for (const Case& c : cases) {
        messages_.Clear();
        std::optional<motionlink::testing::InProcessEmulator> controller;
        motionlink::testing::NoController nobody;
        ConnectSetting.kind = CConnectSetting::kKindNetwork;
        if (c.controllerUp) {
            controller.emplace();
            ConnectSetting.defaultAddress = {127, 0, 0, 9};
        } else {
            motionlink::testing::UseControllerPort(nobody.Port());
            ConnectSetting.defaultAddress = {127, 83, 91, 7};
        }
        ConnectSetting.addressCount = 1;
        ConnectSetting.addresses[0] = "10.0.0.1";
        ConnectSetting.addressIndex = 1;
        Dlg dialog;
        dialogkit::Find<QPushButton>(dialog, Dlg::kAddressSearch)->click();
        auto* addresses = dialogkit::Find<QComboBox>(dialog, Dlg::kAddressList);
        EXPECT_EQ(Items(*addresses), c.items) << c.name;
        EXPECT_EQ(addresses->currentIndex(), 0) << c.name;
        EXPECT_EQ(ConnectSetting.addressIndex, 0) << c.name;
        std::vector<std::string> shown;
        for (const auto& box : messages_.Shown()) {
            shown.push_back(box.text);
        }
        EXPECT_EQ(shown, c.messages) << c.name;
    }
}

TEST_F(ComSelDlgTest, ChoosingAListEntryStoresItsIndex) {
    ConnectSetting.kind = CConnectSetting::kKindNetwork;
    ConnectSetting.addressCount = 2;
    ConnectSetting.addresses[0] = "10.0.0.1";
    ConnectSetting.addresses[1] = "10.0.0.2";
    Dlg dialog;
    auto* addresses = dialogkit::Find<QComboBox>(dialog, Dlg::kAddressList);
    addresses->setCurrentIndex(2);
    emit addresses->activated(2);
    EXPECT_EQ(ConnectSetting.addressIndex, 2);
}

TEST_F(ComSelDlgTest, DefaultAddressFieldsAreStoredAndShownBackWithinByteRange) {
    struct Case {
        QString typed;
        std::array<std::uint8_t, 4> stored;
        QString shown;
    };
    const Case cases[] = {
        {"10.1.2.3", {10, 1, 2, 3}, "10.1.2.3"},
        {"10.1.2.300", {10, 1, 2, 255}, "10.1.2.255"},
        {"192.168", {192, 168, 0, 0}, "192.168.0.0"},
    };
    ConnectSetting.kind = CConnectSetting::kKindNetwork;
    for (const Case& c : cases) {
        Dlg dialog;
        auto* edit = dialogkit::Find<QLineEdit>(dialog, Dlg::kAddressEdit);
        edit->setText(c.typed);
        emit edit->editingFinished();
        EXPECT_EQ(ConnectSetting.defaultAddress, c.stored) << c.typed.toStdString();
        EXPECT_EQ(edit->text(), c.shown);
    }
}

}  // namespace
