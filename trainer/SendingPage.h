#pragma once

// The sending page: a text to key (Koch groups, callsigns or the learner's
// own, made as "tonvera-cli send" makes it with the settings file's [send]
// section), the learner's keying taken from an input, read as it comes off
// the window's thread, then checked against the text with every sign
// marked, its timing and advice, and kept in the history as send keeps a
// sending lesson. Ctrl+Return starts; Esc or «Done» ends the keying, as a
// silence does.
//
// The inputs are the sound server's recording source (a practice
// oscillator or a keyer's sidetone into the microphone or line-in), a
// recording made elsewhere, and the keyboard as a key: the keys send's
// settings name (Left and Right Ctrl, [ and ] as paddles, Space as a
// straight key, as key adapters send them) keyed while the focus is
// anywhere on the page, and a key on a serial port or MIDI as send's --key
// names it (kept in the settings file), both through the keyer with its
// sidetone. On a key or the keyboard the echo trainer hears each word of
// the text and judges it keyed back.

#include "History.h"
#include "LessonSettings.h"
#include "SentTiming.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTextBrowser;

namespace tonvera::trainer {

class KeyedListener;
class MorseListener;

class SendingPage : public QWidget {
    Q_OBJECT
public:
    explicit SendingPage(QWidget *parent = nullptr);

Q_SIGNALS:
    // A sending lesson was judged and kept.
    void lessonKept();

protected:
    // Koch groups start at the course's level, until the learner picks one.
    void showEvent(QShowEvent *event) override;
    // While the keyboard keys, its keys that are contacts, pressed or let
    // go anywhere on the page, go to the keyer; their repeats are dropped.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where the keying comes from, in the order of the input's list.
    enum class Input { SoundInput, Recording, Keyboard, Key };

    void MakeText();
    // The text to send, or while the echo has yet to be keyed, none.
    void ShowText();
    void StartSending();
    void Judge(const QByteArray &copied, std::optional<double> toneHz,
               const SentTimingResult &judged);
    void JudgeEcho(const QByteArray &sent, const QByteArray &copied, const QString &summary);
    void Failed(const QString &why);
    // The key named, opened; none, with the reason shown, when it cannot be.
    std::unique_ptr<keyinput::KeySource> OpenKey();
    // The key as the settings file has it, while none is named; the echo
    // as the file has it, once.
    void ShowRememberedKey();
    void StopSending();
    bool Listening() const;
    bool KeyedInput() const;
    void SetSending(bool sending);
    // The choices that apply to the kind and input chosen, while enabled.
    void EnableChoices(bool enabled);
    void ShowProblem(const QString &text);
    SendingChoice Choice() const;
    Input ChosenInput() const;

    MorseListener *listener_;
    KeyedListener *keyed_;
    QComboBox *kind_;
    QSpinBox *koch_;
    QSpinBox *groups_;
    QLineEdit *ownText_;
    QPushButton *newText_;
    QLabel *toSend_;
    QComboBox *input_;
    QLineEdit *recording_;
    QLineEdit *keyName_;
    QCheckBox *echo_;
    QPushButton *start_;
    QPushButton *done_;
    QLabel *status_;
    QPlainTextEdit *copy_;
    QTextBrowser *result_;

    // The text shown and the session under way.
    std::optional<SendingSettings> settings_;
    std::optional<History> history_;
    bool kochChosen_ = false;
    bool keyShown_ = false;
    bool revealed_ = false; // the echo's text, keyed back
    QString keyNotKept_;    // why the key opened could not be remembered
};

} // namespace tonvera::trainer
