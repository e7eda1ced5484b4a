/*
 * Gathers the drilled signs from the history, settles the starting set, then takes as waiting the
 * signs of the order that set lacks.
 */
#include "StartingSigns.h"

#include "Course.h"
#include "LessonRecord.h"
#include "TextEncoding.h"

namespace tonvera {

void ChooseStartingSigns(SignsSessionSetup &sets, const History &history, std::string_view order,
                         const std::optional<std::string> &chosen, const Warn &warn)
{
    sets.inARow.clear();
    sets.waiting.clear();
    std::string drilled;
    for (const DrilledSign &sign : history.DrilledSigns()) {
        const std::string windows1251 = ToWindows1251(sign.sign, TextEncoding::Utf8);
        // The map is keyed by a single char, so a sign of any other length is passed over.
        if (windows1251.size() == 1) {
            drilled += windows1251;
            sets.inARow[windows1251[0]] = sign.inARow;
        }
    }
    // With a choice given, the course lessons are not read and warn hears nothing.
    if (chosen)
        sets.start = *chosen;
    else
        sets.start = GrownSet(
            std::string(order.substr(
                0, std::size_t(CurrentLevel(StandingOf(CourseLessons(history, warn)), order)))),
            order, drilled);
    // An order of KMRS with a start of KR leaves MS waiting.
    for (const char sign : order)
        if (sets.start.find(sign) == std::string::npos)
            sets.waiting += sign;
}

} // namespace tonvera
