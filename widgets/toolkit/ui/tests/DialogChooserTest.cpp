#include "DialogChooser.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "RecordingMessageSink.h"
#include "TextLookup.h"

namespace {

class ConfirmSavePathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        widgets::SetTextLookup([](const std::string& section, const std::string& key) {
            return section == "FileChooser" && key == "1" ? std::string("Replace it?") : std::string();
        });
    }
    void TearDown() override { widgets::SetTextLookup(nullptr); }

    QString PathOf(const QString& name) const { return folder.filePath(name); }
    void Touch(const QString& name) const {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir folder;
    platform::RecordingMessageSink prompt;
};

TEST_F(ConfirmSavePathTest, SuffixIsAddedOnlyToANameWithoutOne) {
    struct Case {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"picture", "picture.bmp"},
        {"picture.bmp", "picture.bmp"},
        {"picture.BMP", "picture.BMP"},
        {"picture.png", "picture.png"},
    };
    for (const Case& c : cases) {
        const std::optional<QString> path = ConfirmSavePath(PathOf(c.typed), "bmp", prompt);
        ASSERT_TRUE(path.has_value()) << c.typed;
        EXPECT_EQ(*path, PathOf(c.written)) << c.typed;
    }
    EXPECT_TRUE(prompt.Shown().empty());
}

// The name typed without a suffix is new, but the file it becomes is not: that is the one asked about.
TEST_F(ConfirmSavePathTest, ExistingFileIsReplacedOnlyAfterYes) {
    Touch("picture.bmp");
    prompt.ScriptAnswers({platform::kResultNo, platform::kResultYes});
    EXPECT_EQ(ConfirmSavePath(PathOf("picture"), "bmp", prompt), std::nullopt);
    EXPECT_EQ(ConfirmSavePath(PathOf("picture"), "bmp", prompt), PathOf("picture.bmp"));
    ASSERT_EQ(prompt.Shown().size(), 2u);
    EXPECT_EQ(prompt.Shown()[0].text, "picture.bmp\nReplace it?");
    EXPECT_EQ(prompt.Shown()[0].style, platform::kYesNo);
}

TEST_F(ConfirmSavePathTest, NothingChosenGivesNothing) {
    EXPECT_EQ(ConfirmSavePath({}, "bmp", prompt), std::nullopt);
}

// A chooser that only knows open dialogs cancels a save instead of showing a window.
TEST(DialogChooserTest, ChooserWithoutSaveDialogCancels) {
    class OpenOnly : public DialogChooser {
      public:
        std::optional<platform::ColorRef> ChooseColor(QWidget*, platform::ColorRef) override { return 0; }
        std::optional<FontChoice> ChooseFont(QWidget*, const FontChoice&) override { return std::nullopt; }
        std::optional<QString> ChooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override {
            return QString("x");
        }
    } chooser;
    EXPECT_EQ(chooser.ChooseSaveFile(nullptr, "Save", "Bmp files(*.bmp)", "bmp"), std::nullopt);
}

}  // namespace
