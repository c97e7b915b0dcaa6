#pragma once

#include <QAccessibleWidget>

class QComboBox;

/// What assistive technology reads of a combo box of the program: the toolkit's own answers,
/// except its name. On Linux the toolkit names a combo box by its text, so that an editable
/// one is named by whatever was typed or picked (a screen reader says "P1" where the box is
/// "Part"); here a combo box is named by its accessible name or its buddy label, as every other
/// control is, and only without either by its text. The text stays its value. Children (the
/// list, then the text box of an editable one), focus child, states and the action that opens
/// the list are the toolkit's.
class ComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit ComboBoxAccessible(QComboBox *combo);

    /// Makes every combo box's interface one of these from now on (once per process; a combo
    /// box whose interface was already made keeps it). Call before the first combo box is made.
    static void Install();

    int childCount() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *child(int index) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString &actionName) const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QComboBox *Combo() const;
};
