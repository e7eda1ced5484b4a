/*
 * Draws two stacked panels on one cairo surface and returns the encoded picture as a string of
 * bytes: a line through the lessons' accuracies above, one bar per sign below. DrawProgressChart
 * picks the surface for the format, then hands a single context to DrawScores and DrawSigns, which
 * both begin with Frame. Colour, dash pattern and line width live in that shared context, so what
 * one step sets stays in force for the next. AppendBytes collects what cairo emits.
 */
#include "ProgressChart.h"

#include "LocaleText.h"
#include "Translation.h"

#include <algorithm>
#include <cairo-svg.h>
#include <cairo.h>
#include <memory>
#include <stdexcept>

namespace tonvera {

namespace {

constexpr double kWidth = 800, kHeight = 600;
// Three margins (above, between, below) leave each panel (600 - 180) / 2 = 210 units, so the
// panels span y 60 to 270 and 330 to 540.
constexpr double kMargin = 60;
// The score panel over the top half, the signs' panel below it.
constexpr double kPanelHeight = (kHeight - 3 * kMargin) / 2;

// Cairo may deliver the picture in several chunks; closure must point to a std::string that
// outlives the surface.
cairo_status_t AppendBytes(void *closure, const unsigned char *data, unsigned int length)
{
    static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A title in the user's language as cairo draws it, in UTF-8: gettext
// answers in the locale's encoding. English when it cannot be converted.
std::string Title(const char *msgid)
{
    const std::string said = _(msgid);
    // gettext returns msgid itself when it has no translation, and that needs no conversion.
    return said == msgid ? said : LocaleToUtf8(said).value_or(msgid);
}

void Text(cairo_t *cr, double x, double y, const std::string &text, double size = 12)
{
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, text.c_str(), &extents);
    // Centres the ink on x, with y as the baseline: for x 400, width 40 and bearing 2 the pen
    // starts at 378 and the ink runs from 380 to 420.
    cairo_move_to(cr, x - extents.width / 2 - extents.x_bearing, y);
    cairo_show_text(cr, text.c_str());
}

// A panel's frame with its percentage scale from 0 to 100 at the left.
void Frame(cairo_t *cr, double top, const std::string &title)
{
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, kWidth / 2, top - 15, title, 15);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, kMargin, top, kWidth - 2 * kMargin, kPanelHeight);
    cairo_stroke(cr);
    for (int percent = 0; percent <= 100; percent += 25) {
        const double y = top + kPanelHeight * (1 - percent / 100.0);
        Text(cr, kMargin - 25, y + 4, std::to_string(percent) + "%", 11);
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_move_to(cr, kMargin, y);
        cairo_line_to(cr, kWidth - kMargin, y);
        cairo_stroke(cr);
        // Text draws in the current colour, so the next label needs black back after the grey
        // line.
        cairo_set_source_rgb(cr, 0, 0, 0);
    }
}

void DrawScores(cairo_t *cr, const std::vector<ChartLesson> &lessons)
{
    const double top = kMargin;
    Frame(cr, top, Title(N_("Score of each lesson")));
    const double goal = top + kPanelHeight * 0.1;
    cairo_set_source_rgb(cr, 0.2, 0.6, 0.2);
    const double dashes[] = {6, 4};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_move_to(cr, kMargin, goal);
    cairo_line_to(cr, kWidth - kMargin, goal);
    cairo_stroke(cr);
    // The dashes would otherwise carry over to the score line and the second panel.
    cairo_set_dash(cr, nullptr, 0, 0);
    if (lessons.empty())
        return;
    // One more gap than lessons keeps points off the frame: three lessons give a step of 170 and
    // points at x 230, 400 and 570.
    const double step = (kWidth - 2 * kMargin) / double(lessons.size() + 1);
    const auto x = [&](std::size_t i) { return kMargin + step * double(i + 1); };
    const auto y = [&](std::size_t i) {
        return top + kPanelHeight * (1 - std::clamp(lessons[i].accuracy, 0.0, 100.0) / 100);
    };
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
    cairo_set_line_width(cr, 2);
    for (std::size_t i = 0; i < lessons.size(); ++i)
        (i ? cairo_line_to : cairo_move_to)(cr, x(i), y(i));
    cairo_stroke(cr);
    // At most eight labels, so they never overlap.
    const std::size_t every = (lessons.size() + 7) / 8;
    // With 20 lessons every is 27 / 8 = 3, so lessons 0, 3 and so on to 18 get the seven labels.
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
        cairo_arc(cr, x(i), y(i), 3.5, 0, 6.2832);
        cairo_fill(cr);
        if (i % every == 0) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            Text(cr, x(i), top + kPanelHeight + 15, lessons[i].label, 11);
        }
    }
}

void DrawSigns(cairo_t *cr, const std::vector<ChartSign> &signs)
{
    const double top = 2 * kMargin + kPanelHeight;
    Frame(cr, top, Title(N_("Error rate of each sign")));
    if (signs.empty())
        return;
    const double slot = (kWidth - 2 * kMargin) / double(signs.size());
    for (std::size_t i = 0; i < signs.size(); ++i) {
        // Bars grow upwards from the panel's bottom edge: a rate of 0.25 is 52.5 units high.
        const double height = kPanelHeight * std::clamp(signs[i].errorRate, 0.0, 1.0);
        cairo_set_source_rgb(cr, 0.8, 0.25, 0.2);
        cairo_rectangle(cr, kMargin + slot * double(i) + slot * 0.15, top + kPanelHeight - height,
                        slot * 0.7, height);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        Text(cr, kMargin + slot * (double(i) + 0.5), top + kPanelHeight + 15, signs[i].sign, 12);
    }
}

} // namespace

std::string DrawProgressChart(const std::vector<ChartLesson> &lessons,
                              const std::vector<ChartSign> &signs, ChartFormat format)
{
    std::string bytes;
    cairo_surface_t *surface =
        format == ChartFormat::Svg
            ? cairo_svg_surface_create_for_stream(AppendBytes, &bytes, kWidth, kHeight)
            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(kWidth), int(kHeight));
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> owned(
        surface, cairo_surface_destroy);
    cairo_t *cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    DrawScores(cr, lessons);
    DrawSigns(cr, signs);
    // Cairo keeps the first error in the context, so one look after all drawing is enough, but it
    // must come before the context is destroyed.
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    if (format == ChartFormat::Png)
        cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    cairo_surface_finish(surface); // the SVG's last bytes
    const cairo_status_t status =
        drawn != CAIRO_STATUS_SUCCESS ? drawn : cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(
            Substituted(_("cannot draw the chart: {1}"), {cairo_status_to_string(status)}));
    return bytes;
}

} // namespace tonvera
