#include "MarkedCopy.h"

#include "Texts.h"

namespace tonvera::trainer {

namespace {

QString Sign(char windows1251)
{
    return FromWindows1251(std::string_view(&windows1251, 1)).toHtmlEscaped();
}

struct Cell {
    QString sent;   // above
    QString copied; // below, marked
};

// One sign's column: what was sent above what was copied for it.
Cell CellOf(const SignMark &mark)
{
    switch (mark.kind) {
    case SignMark::Right:
        return {Sign(mark.sent), Sign(mark.copied)};
    case SignMark::Wrong:
        return {Sign(mark.sent),
                QStringLiteral("<span style=\"color:#b00000;text-decoration:underline\">"
                               "[%1]</span>")
                    .arg(Sign(mark.copied))};
    case SignMark::Missing:
        return {Sign(mark.sent), QStringLiteral("<span style=\"color:#8a5a00\">[_]</span>")};
    case SignMark::Extra:
        return {
            QStringLiteral("&nbsp;"),
            QStringLiteral("<span style=\"color:#0050a0\">[+%1]</span>").arg(Sign(mark.copied))};
    }
    return {};
}

// A group as a small table, a column a sign, so each copied sign stands
// under the one sent.
QString GroupHtml(const AlignedGroup &group)
{
    QString sent, copied;
    for (const SignMark &mark : group.marks) {
        const Cell cell = CellOf(mark);
        sent += QStringLiteral("<td align=\"center\">%1</td>").arg(cell.sent);
        copied += QStringLiteral("<td align=\"center\">%1</td>").arg(cell.copied);
    }
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\" "
                          "style=\"font-family:monospace\"><tr>%1</tr><tr>%2</tr></table>")
        .arg(sent, copied);
}

} // namespace

QString MarkedCopyHtml(const CopyCheck &check)
{
    // Qt's rich text does not wrap table cells: a few groups a row.
    constexpr int kGroupsPerRow = 5;
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"6\"><tr>");
    int inRow = 0;
    for (const AlignedGroup &group : check.groups) {
        if (inRow++ == kGroupsPerRow) {
            html += QStringLiteral("</tr><tr>");
            inRow = 1;
        }
        html += QStringLiteral("<td>%1</td>").arg(GroupHtml(group));
    }
    return html + QStringLiteral("</tr></table>");
}

} // namespace tonvera::trainer
