#include "ConditionOptions.h"
#include "Fallbacks.h"
#include "RenderJob.h"

#include "SignOptions.h"
#include "Translation.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <locale>
#include <sstream>

namespace tonvera::cli {

const char *const kConditionOptionsHelp =
    N_(R"(Band conditions (each with its own random stream from --seed):
  --snr DB             white noise in the receiver's passband: the tone's
                       power during key-down against the noise's power in
                       the passband, -20 to 60 dB
  --bandwidth HZ       the receiver's passband, centred on the tone, 50 to
                       3000 Hz (default 500): --snr's noise fills it, and
                       --qrm's stations are heard through it
  --qsb DEPTH[,PERIOD] fading: the signal swells and fades irregularly, the
                       deepest fades DEPTH percent (1 to 100) below full
                       strength, crest to crest in about PERIOD seconds (1
                       to 600, default 10)
  --qrm N              N other stations (1 to 5) calling up to 600 Hz from
                       the tone (zero beat too), at their own speeds and
                       strengths, the weaker the further outside the passband
  --qrn                static crashes
  --fist AMOUNT        a hand-sent rhythm: each tone and gap up to AMOUNT
                       percent (1 to 30) longer or shorter than its nominal
                       length, each by its own draw
  --weight PERCENT     a dot's share of a dot and its gap, 25 to 75
                       (default 50): heavier or lighter keying
  Full scale is a sample of 32767. With --snr, --qrm or --qrn the wanted
  tone peaks at a quarter of it, or lower where strong noise or stations
  need the room, as a receiver's AGC holds a band: the SNR stays as asked,
  and the rare sum beyond half of full scale is bent smoothly below it, so
  nothing clips. Without any of these the sound is exactly as before.
)");

const char *const kConditionSeedHelp =
    N_(R"(  --seed N             makes the conditions reproducible: the same command
                       gives the same sound (default: seeded from the clock)
)");

const char *const kSpeedUpHelp = N_(R"(Speed:
  --speed-up FROM-TO   a lesson whose character speed rises evenly from FROM
                       to TO WPM (5 to 60), word by word: each word at the
                       speed of its place, to the whole WPM (instead of
                       --wpm and --dot)
)");

const std::vector<KnownOption> &ConditionOptions()
{
    static const std::vector<KnownOption> options = {
        {"snr", 0, true, kNoFallback},
        {"bandwidth", 0, true, "500"},
        {"qsb", 0, true, kNoFallback},
        {"qrm", 0, true, kNoFallback},
        {"qrn", 0, false},
        {"fist", 0, true, kNoFallback},
        {"weight", 0, true, "50"},
        {"speed-up", 0, true, kNoFallback},
    };
    return options;
}

namespace {

// text as a number in first..last. NaN and the infinities, which from_chars
// reads and every comparison lets through, are none.
std::optional<double> Decimal(std::string_view text, double first, double last)
{
    double number = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || stop != text.data() + text.size() || !std::isfinite(number) ||
        number < first || number > last)
        return std::nullopt;
    return number;
}

// The option's value when it is absent, from the table above.
double Fallback(std::string_view name)
{
    const auto option = std::find_if(ConditionOptions().begin(), ConditionOptions().end(),
                                     [&](const KnownOption &known) { return known.name == name; });
    return Decimal(option->fallback, 0, 1e6).value();
}

} // namespace

BandConditions ParseConditions(const ParsedArgs &args, KeyingSettings &settings)
{
    BandConditions conditions;
    if (const std::optional<std::string> snr = args.Value("snr")) {
        const std::optional<double> db = Decimal(*snr, -20, 60);
        if (!db)
            throw UsageError(
                Substituted(_("--snr {1}: not a number of dB from -20 to 60"), {Quoted(*snr)}) +
                args.Place("snr"));
        conditions.snrDb = *db;
    }
    if (args.Has("bandwidth") && !args.Has("snr") && !args.Has("qrm"))
        throw UsageError(_("--bandwidth is the receiver's passband for --snr's noise and --qrm's "
                           "stations; give one of them too"));
    conditions.bandwidthHz = double(WholeNumber(args, "bandwidth", 50, 3000, ConditionOptions()));
    if (const std::optional<std::string> qsb = args.Value("qsb")) {
        const std::size_t comma = qsb->find(',');
        const std::optional<double> depth =
            Decimal(std::string_view(*qsb).substr(0, comma), 1, 100);
        const std::optional<double> period =
            comma == std::string::npos ? 10.0
                                       : Decimal(std::string_view(*qsb).substr(comma + 1), 1, 600);
        if (!depth || !period)
            throw UsageError(Substituted(_("--qsb {1}: not DEPTH[,PERIOD]: a depth of 1 to 100 "
                                           "percent, a period of 1 to 600 seconds"),
                                         {Quoted(*qsb)}) +
                             args.Place("qsb"));
        conditions.qsbDepth = *depth / 100;
        conditions.qsbPeriodS = *period;
    }
    conditions.qrmStations = int(WholeNumber(args, "qrm", 0, 1, 5));
    conditions.qrn = args.Has("qrn");
    if (const std::optional<std::string> speedUp = args.Value("speed-up")) {
        const std::size_t dash = speedUp->find('-');
        const std::optional<double> from =
            Decimal(std::string_view(*speedUp).substr(0, dash), 5, 60);
        const std::optional<double> to =
            dash == std::string::npos ? std::nullopt
                                      : Decimal(std::string_view(*speedUp).substr(dash + 1), 5, 60);
        if (!from || !to || *from != std::floor(*from) || *to != std::floor(*to))
            throw UsageError(Substituted(_("--speed-up {1}: not FROM-TO, two whole speeds from 5 "
                                           "to 60 WPM such as 15-25"),
                                         {Quoted(*speedUp)}) +
                             args.Place("speed-up"));
        if (args.Has("wpm") || args.Has("dot") || args.Has("farnsworth"))
            throw UsageError(_("--speed-up sets the speed from word to word; give it without "
                               "--wpm, --dot and --farnsworth"));
        settings.speedUp = {int(*from), int(*to)};
        // The fastest word's dot must hold the ramp, as one speed's does.
        RefuseRampLongerThanHalfDot(args, 1200.0 / std::max(*from, *to));
    }
    conditions.hand.fist = double(WholeNumber(args, "fist", 0, 1, 30)) / 100;
    conditions.hand.weight = double(WholeNumber(args, "weight", 25, 75, ConditionOptions())) / 100;
    const std::optional<std::uint64_t> seed = SeedOption(args);
    conditions.seed =
        seed ? *seed
             : std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return conditions;
}

std::string ConditionsText(const BandConditions &conditions)
{
    if (!conditions.Active())
        return {};
    std::string text;
    const auto add = [&](std::string_view option, const std::string &value = {}) {
        text.append(text.empty() ? "" : " ").append(option);
        if (!value.empty())
            text.append(" ").append(value);
    };
    const auto number = [](double value) {
        std::ostringstream shown;
        shown.imbue(std::locale::classic());
        shown << value;
        return shown.str();
    };
    if (conditions.snrDb)
        add("--snr", number(*conditions.snrDb));
    if ((conditions.snrDb || conditions.qrmStations > 0) &&
        conditions.bandwidthHz != Fallback("bandwidth"))
        add("--bandwidth", number(conditions.bandwidthHz));
    if (conditions.qsbDepth > 0)
        add("--qsb", number(conditions.qsbDepth * 100) + "," + number(conditions.qsbPeriodS));
    if (conditions.qrmStations > 0)
        add("--qrm", std::to_string(conditions.qrmStations));
    if (conditions.qrn)
        add("--qrn");
    if (conditions.hand.fist > 0)
        add("--fist", number(conditions.hand.fist * 100));
    if (conditions.hand.weight * 100 != Fallback("weight"))
        add("--weight", number(conditions.hand.weight * 100));
    add("--seed", std::to_string(conditions.seed));
    return text;
}

} // namespace tonvera::cli
