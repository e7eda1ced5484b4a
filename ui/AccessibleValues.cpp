#include "AccessibleValues.h"

#include <QAccessibleValueChangeEvent>
#include <QAccessibleWidget>
#include <QPointer>

namespace tonvera {

namespace {

// The label that shows a slider's value, kept as a child of the slider.
class ValueLabelLink : public QObject {
    Q_OBJECT
public:
    ValueLabelLink(QSlider *slider, QLabel *valueLabel) : QObject(slider), label(valueLabel) {}
    QPointer<QLabel> label;
};

QLabel *ValueLabelOf(const QSlider *slider)
{
    const auto *link = slider->findChild<ValueLabelLink *>(QString(), Qt::FindDirectChildrenOnly);
    return link ? link->label.data() : nullptr;
}

// Qt's own slider interface, but with the value label's text as its value.
// The slider is found when its interface is made, which may be long before
// it is linked to a label, so the label is looked up each time.
class AccessibleSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSlider(QSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Value)
            return QAccessibleWidget::text(kind);
        const QLabel *label = ValueLabelOf(slider());
        return label ? label->text() : QString::number(slider()->value());
    }

    // The slider controls its value label and nothing else: Qt would name
    // every receiver of its moves, the window with its handlers too.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        QLabel *label = ValueLabelOf(slider());
        if ((match & QAccessible::Controlled) && label)
            found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Controlled});
        return found;
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant &value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    QSlider *slider() const { return static_cast<QSlider *>(widget()); }
};

QAccessibleInterface *MakeAccessibleSlider(const QString &, QObject *object)
{
    auto *slider = qobject_cast<QSlider *>(object);
    return slider ? new AccessibleSlider(slider) : nullptr;
}

} // namespace

void InstallAccessibleValues()
{
    // Factories installed later are asked first, so this one comes before
    // the one Qt Widgets installs with the application object.
    QAccessible::installFactory(MakeAccessibleSlider);
}

void SpeakValueAs(QSlider *slider, QLabel *valueLabel)
{
    new ValueLabelLink(slider, valueLabel);
    // The slider reports its move before the label is written; this second
    // report comes after it.
    QObject::connect(slider, &QSlider::valueChanged, valueLabel, [slider] {
        QAccessibleValueChangeEvent moved(slider, slider->value());
        QAccessible::updateAccessibility(&moved);
    });
}

} // namespace tonvera

#include "AccessibleValues.moc"
