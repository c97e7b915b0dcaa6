/*
 * Answers accessibility questions about a combo box from the live widget and keeps no state of its
 * own. Install registers a factory, which Qt asks when it first needs an interface for an object.
 * child, childAt and indexOfChild share one numbering, in which 0 is the list and 1 the text box
 * that exists only while the box is editable; change them together with childCount.
 */
#include "window/ComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>

namespace {

QAccessibleInterface *ForComboBoxes(const QString &className, QObject *object)
{
    // Asked for each class from the object's own up: a class derived from QComboBox gets this
    // interface too, unless a factory knows it under its own name.
    if (className == QLatin1String("QComboBox") && object != nullptr && object->isWidgetType())
        return new ComboBoxAccessible(static_cast<QComboBox *>(object));
    // Null lets Qt go on to the other factories and then to the name of the base class.
    return nullptr;
}

}  // namespace

ComboBoxAccessible::ComboBoxAccessible(QComboBox *combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox)
{
}

void ComboBoxAccessible::Install()
{
    // The initializer of a local static runs once, even with several threads, so repeated calls do
    // not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&ForComboBoxes);
        return true;
    }();
    (void)installed;
}

QComboBox *ComboBoxAccessible::Combo() const
{
    return static_cast<QComboBox *>(object());
}

int ComboBoxAccessible::childCount() const
{
    return Combo()->isEditable() ? 2 : 1;
}

QAccessibleInterface *ComboBoxAccessible::childAt(int x, int y) const
{
    const QLineEdit *edit = Combo()->isEditable() ? Combo()->lineEdit() : nullptr;
    // x and y are screen coordinates, so they are mapped into the text box before the comparison
    // with its own rectangle.
    if (edit != nullptr && edit->rect().contains(edit->mapFromGlobal(QPoint(x, y))))
        return child(1);
    return nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (child == nullptr)
        return -1;
    if (child->object() == Combo()->view())
        return 0;
    if (Combo()->isEditable() && child->object() == Combo()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface *ComboBoxAccessible::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && Combo()->isEditable())
        return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    return nullptr;
}

QAccessibleInterface *ComboBoxAccessible::focusChild() const
{
    // An editable combo box is its text box's focus proxy: the text box never has the focus
    // itself, but it is where typing goes.
    return Combo()->isEditable() ? child(1) : nullptr;
}

QString ComboBoxAccessible::text(QAccessible::Text t) const
{
    QString text;
    switch (t) {
        case QAccessible::Name:
            text = QAccessibleWidget::text(t);  // the accessible name, else a buddy label's
            if (text.isEmpty())
                text = this->text(QAccessible::Value);
            return text;
        case QAccessible::Value:
            text = Combo()->isEditable() ? Combo()->lineEdit()->text() : Combo()->currentText();
            break;
        case QAccessible::Accelerator:
            text = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
            break;
        default:
            break;
    }
    // Kinds not handled above leave the text empty and get the base class's answer, as does an
    // empty value.
    return text.isEmpty() ? QAccessibleWidget::text(t) : text;
}

QAccessible::State ComboBoxAccessible::state() const
{
    // Starting from the base state keeps its flags, such as focus and disabled; only the three
    // below are set here.
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = Combo()->view() != nullptr && Combo()->view()->isVisible();
    state.editable = Combo()->isEditable();
    return state;
}

QStringList ComboBoxAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

QString ComboBoxAccessible::localizedActionDescription(const QString &actionName) const
{
    if (actionName == showMenuAction() || actionName == pressAction())
        return QComboBox::tr("Open the combo box selection popup");
    return {};
}

void ComboBoxAccessible::doAction(const QString &actionName)
{
    // Both actions do the same: they close an open list and open a closed one. Other names are
    // ignored.
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    if (Combo()->view()->isVisible())
        Combo()->hidePopup();
    else
        Combo()->showPopup();
}

QStringList ComboBoxAccessible::keyBindingsForAction(const QString &) const
{
    // No keys are tied to the actions; the Down key is reported as the accelerator text instead.
    return {};
}
