#pragma once

// The copy typed on a terminal while the lesson plays. The learner copies
// as on the air, as the signs come, and may leave blank lines; once the
// sound has ended, an empty line or Ctrl-D ends the copy. What is left
// unread when it ends, or when a signal ends the program, is discarded:
// nothing typed for the lesson reaches the shell. The terminal keeps its
// settings; the kernel edits each line as usual.

#include <optional>
#include <string>
#include <thread>

namespace tonvera::cli {

class TypedCopy {
public:
    // Discards what was typed before the lesson, then reads as it is typed.
    explicit TypedCopy(int terminal);
    // Stops reading and discards whatever is left unread.
    ~TypedCopy();
    TypedCopy(const TypedCopy &) = delete;
    TypedCopy &operator=(const TypedCopy &) = delete;

    // Call once the sound has ended; whether the copy goes on (no Ctrl-D
    // yet).
    bool SoundEnded();
    // The whole copy, read on until an empty line (or one of blanks) or
    // Ctrl-D.
    std::string Finish();

    // Asks question on standard error and returns the line typed after it,
    // without its line break; whatever was typed before the question is
    // discarded. Nothing at Ctrl-D.
    std::optional<std::string> Answer(const char *question);

private:
    void ReadWhilePlaying();
    // Reads what the terminal holds; false at its end (Ctrl-D or gone).
    bool ReadSome();
    void StopReading();

    int terminal_;
    int stop_[2] = {-1, -1}; // a pipe, written once the sound has ended
    std::string typed_;
    bool ended_ = false; // Ctrl-D, or the terminal is gone
    std::thread reader_;
};

} // namespace tonvera::cli
