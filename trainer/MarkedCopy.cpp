#include "MarkedCopy.h"

#include "TextEncoding.h"
#include "Texts.h"

namespace tonvera::trainer {

namespace {

QString Sign(char windows1251)
{
    return FromWindows1251(std::string_view(&windows1251, 1)).toHtmlEscaped();
}

QString Marked(const SignMark &mark)
{
    switch (mark.kind) {
    case SignMark::Right:
        return Sign(mark.copied);
    case SignMark::Wrong:
        // TRANSLATORS: the tooltip of a sign copied wrong: {1} was sent.
        return QStringLiteral("<span style=\"color:#b00000;text-decoration:underline\" "
                              "title=\"%1\">[%2]</span>")
            .arg(Tr("sent: {1}", {Windows1251ToUtf8(std::string(1, mark.sent))}).toHtmlEscaped(),
                 Sign(mark.copied));
    case SignMark::Missing:
        return QStringLiteral("<span style=\"color:#8a5a00\">[_]</span>");
    case SignMark::Extra:
        return QStringLiteral("<span style=\"color:#0050a0\">[+%1]</span>").arg(Sign(mark.copied));
    }
    return {};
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
        QString copied;
        for (const SignMark &mark : group.marks)
            copied += Marked(mark);
        const QString sent = group.sent.empty() ? QStringLiteral("&nbsp;")
                                                : FromWindows1251(group.sent).toHtmlEscaped();
        html += QStringLiteral("<td style=\"font-family:monospace\">%1<br>%2</td>")
                    .arg(sent, copied.isEmpty() ? QStringLiteral("&nbsp;") : copied);
    }
    return html + QStringLiteral("</tr></table>");
}

} // namespace tonvera::trainer
