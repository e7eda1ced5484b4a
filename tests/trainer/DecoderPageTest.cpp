// The decoder page as a learner uses it: a rendered file decoded with the
// settings file's [decode] section (its script and the tone it holds to),
// the text, tone and speed shown and the timing report on demand; the sound
// input decoded as it comes until Esc; and, with no sound server, the input
// refused in words while files are still decoded.

#include "PageTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace tonvera::trainer {
namespace {

class DecoderPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        Settings("[decode]\nlatin = yes\n");
        ASSERT_NE(Open(4), nullptr);
    }

    // The speed the page shows, in WPM.
    double ShownWpm()
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("speed: ([0-9.]+) WPM"))
                .match(Find<QLabel>("decoderHeard")->text());
        return match.hasMatch() ? match.captured(1).toDouble() : 0;
    }
    QString Text() { return Find<QPlainTextEdit>("decodedText")->toPlainText().trimmed(); }
    bool Decoding() { return Find<QPushButton>("stopDecoding")->isEnabled(); }
};

TEST_F(DecoderPageTest, AFileIsDecodedWithItsToneSpeedAndTiming)
{
    const std::string wav = Rendered("PARIS PARIS 73", "--wpm 18 --freq 650 --spacing standard");
    auto *file = Find<QLineEdit>("decoderFile");
    file->setFocus();
    QTest::keyClicks(file, QString::fromStdString(wav));
    QTest::keyClick(file, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find<QPushButton>("showTiming")->isEnabled(); }));

    // Latin, as [decode] says, where decode would read Cyrillic by default.
    EXPECT_EQ(Text(), QStringLiteral("PARIS PARIS 73"));
    EXPECT_NE(Find<QLabel>("decoderHeard")->text().indexOf(QStringLiteral("Tone: 650 Hz")), -1)
        << Find<QLabel>("decoderHeard")->text().toStdString();
    EXPECT_NEAR(ShownWpm(), 18, 0.5);
    auto *report = Find<QPlainTextEdit>("timingReport");
    EXPECT_FALSE(report->isVisible());
    QTest::mouseClick(Find<QPushButton>("showTiming"), Qt::LeftButton);
    EXPECT_TRUE(report->isVisible());
    EXPECT_NE(report->toPlainText().indexOf(QStringLiteral("WPM")), -1);
}

TEST_F(DecoderPageTest, TheSoundInputIsDecodedAsItComesUntilEsc)
{
    ::setenv("FAKE_PULSE_RECORDING",
             Rendered("CQ CQ DE R3ABC K", "--wpm 22 --freq 700 --spacing standard").c_str(), 1);
    QTest::mouseClick(Find<QPushButton>("decodeInput"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Text().endsWith(QStringLiteral("R3ABC K")); }));
    EXPECT_TRUE(Decoding()); // the input goes on after the text
    EXPECT_NE(Find<QLabel>("decoderHeard")->text().indexOf(QStringLiteral("Tone: 700 Hz")), -1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Decoding(); }));
    EXPECT_EQ(Text(), QStringLiteral("CQ CQ DE R3ABC K"));
    EXPECT_NEAR(ShownWpm(), 22, 0.5);
    EXPECT_TRUE(Find<QPushButton>("showTiming")->isEnabled());
}

// Two stations on one file: the tone [decode]'s freq names is the one read,
// as decode --freq reads it.
TEST_F(DecoderPageTest, TheSettingsToneIsTheOneRead)
{
    const std::string low = Rendered("MMMMM MMMMM MMMMM", "--wpm 18 --freq 600", "low.wav");
    const std::string high = Rendered("PARIS 73", "--wpm 20 --freq 1100", "high.wav");
    const std::string both = (dir_ / "both.wav").string();
    ASSERT_EQ(std::system(("sox -m '" + low + "' '" + high + "' '" + both + "'").c_str()), 0);
    Find<QLineEdit>("decoderFile")->setText(QString::fromStdString(both));
    for (const auto &[freq, read] : {std::pair{"600", "MMMMM MMMMM MMMMM"},
                                     std::pair{"1100", "PARIS 73"}}) {
        SCOPED_TRACE(freq);
        Settings(std::string("[decode]\nlatin = yes\nfreq = ") + freq + "\n");
        QTest::mouseClick(Find<QPushButton>("decodeFile"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Decoding() && !Text().isEmpty(); }));
        EXPECT_EQ(Text().toStdString(), read);
    }
}

TEST_F(DecoderPageTest, WithoutASoundServerItSaysSoAndStillDecodesFiles)
{
    ::setenv("FAKE_PULSE_REFUSE", "1", 1);
    QTest::mouseClick(Find<QPushButton>("decodeInput"), Qt::LeftButton);
    auto *status = Find<QLabel>("decoderStatus");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Decoding(); }));
    EXPECT_NE(status->text().indexOf(QStringLiteral("no sound input")), -1)
        << status->text().toStdString();
    EXPECT_NE(status->text().indexOf(QStringLiteral("can still be decoded")), -1);

    Find<QLineEdit>("decoderFile")->setText(QString::fromStdString(Rendered("73", "--wpm 20")));
    QTest::mouseClick(Find<QPushButton>("decodeFile"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find<QPushButton>("showTiming")->isEnabled(); }));
    EXPECT_EQ(Text(), QStringLiteral("73"));

    // A file that is not sound is named, and the page goes on.
    test::WriteFile(dir_ / "notes.txt", "CQ\n");
    Find<QLineEdit>("decoderFile")->setText(QString::fromStdString((dir_ / "notes.txt").string()));
    QTest::mouseClick(Find<QPushButton>("decodeFile"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Decoding(); }));
    EXPECT_NE(status->text().indexOf(QStringLiteral("notes.txt")), -1)
        << status->text().toStdString();
    EXPECT_TRUE(Find<QPushButton>("decodeInput")->isEnabled());
}

} // namespace
} // namespace tonvera::trainer
