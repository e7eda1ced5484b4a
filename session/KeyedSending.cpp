#include "KeyedSending.h"

namespace tonvera {

namespace {

using decode::MorseDecoder;

double UnitSamples(double sampleRate, double wpm)
{
    return 1.2 / wpm * sampleRate;
}

} // namespace

KeyedSending::KeyedSending(std::string_view sent, const decode::DecoderSettings &settings,
                           double sampleRate, double wpm, MorseDecoder::TextOutput text)
    : lookup_(settings.table, settings.script), text_(std::move(text)),
      reader_(UnitSamples(sampleRate, wpm), UnitSamples(sampleRate, wpm), *this),
      timing_(sent, settings, sampleRate)
{
}

void KeyedSending::Key(bool down, std::int64_t at)
{
    if (down == down_)
        return;
    down_ = down;
    if (down) {
        if (lastUp_ >= 0) {
            reader_.Gap(double(at - lastUp_));
            timing_.Gap(double(at - lastUp_));
        }
        lastDown_ = at;
        return;
    }
    reader_.Tone(double(at - lastDown_));
    timing_.Tone(double(at - lastDown_));
    lastUp_ = at;
}

void KeyedSending::Idle(std::int64_t now)
{
    if (!down_ && lastUp_ >= 0)
        reader_.GapSoFar(double(now - lastUp_));
}

void KeyedSending::Finish()
{
    reader_.Flush();
}

std::int64_t KeyedSending::SinceKeyed(std::int64_t now) const
{
    return down_ || lastUp_ < 0 ? 0 : now - lastUp_;
}

void KeyedSending::Sign(std::string_view pattern, std::span<const double>, std::span<const double>)
{
    std::string shown = wordBreak_ && !copied_.empty() ? " " : "";
    shown += lookup_.Read(pattern);
    wordBreak_ = false;
    copied_ += shown;
    if (text_)
        text_(shown);
}

} // namespace tonvera
