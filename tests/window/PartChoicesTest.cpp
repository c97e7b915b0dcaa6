// The part chooser's entries as the chooser shows them: the compact list and its item model,
// in a real combo box as the main window has it.

#include <QComboBox>
#include <QSignalSpy>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/shell/PartChoices.h"
#include "window/shell/PartChoicesModel.h"

namespace {

struct ChoicesCase
{
    // Used in the test's name, so it may hold only letters, digits and underscores and must differ
    // from the other cases.
    const char *name;
    std::vector<std::string> entries;  // UTF-8, as stored
};

class PartChoicesShown : public testing::TestWithParam<ChoicesCase>
{
};

// Appends the entries in the given order, duplicates and empty ones included, so position i here
// is position i in the result.
PartChoices ChoicesOf(const std::vector<std::string> &entries)
{
    PartChoices choices;
    for (const std::string &entry : entries)
        choices.Append(entry);
    // Shrinks after the last Append, so the checks read the list in the same state that the model
    // is given.
    choices.ShrinkToFit();
    return choices;
}

TEST_P(PartChoicesShown, EveryEntryAsStoredInItsOrderAndEmptyOnesNamed)
{
    const std::vector<std::string> &entries = GetParam().entries;
    const PartChoices choices = ChoicesOf(entries);
    ASSERT_EQ(choices.Count(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(choices.Text(i), entries[i]) << i;

    QComboBox chooser;
    chooser.setEditable(true);
    chooser.setInsertPolicy(QComboBox::NoInsert);
    // The chooser is the model's parent and deletes it; setModel alone does not take ownership.
    auto *model = new PartChoicesModel(&chooser);
    chooser.setModel(model);
    model->SetEntries(ChoicesOf(entries));
    ASSERT_EQ(chooser.count(), static_cast<int>(entries.size()));
    for (int i = 0; i < chooser.count(); ++i) {
        // fromStdString decodes UTF-8, so an entry beyond ASCII is compared as characters and not
        // as bytes.
        const QString text = QString::fromStdString(entries[static_cast<std::size_t>(i)]);
        EXPECT_EQ(chooser.itemText(i), text) << i;
        const QModelIndex index = model->index(i, 0);
        EXPECT_EQ(index.data(Qt::DisplayRole).toString(), text) << i;
        // Only an entry with nothing but blanks gets the spoken name: "   " gives "(empty)", while
        // " P2 " gives no text and is read as displayed.
        EXPECT_EQ(index.data(Qt::AccessibleTextRole).toString(),
                  text.trimmed().isEmpty() ? QStringLiteral("(empty)") : QString())
            << i;
    }
    // Picking an entry shows its text; the first of equal entries is the one found.
    if (!entries.empty()) {
        const QString last = QString::fromStdString(entries.back());
        chooser.setCurrentIndex(chooser.count() - 1);
        EXPECT_EQ(chooser.currentText(), last);
        const auto first = std::find(entries.begin(), entries.end(), entries.back());
        // For P1, P2, P1 the last entry is picked at index 2, but its text is found at index 0.
        EXPECT_EQ(chooser.findText(last), static_cast<int>(first - entries.begin()));
    }
    // Entries have no children. With no entries index(0, 0) is invalid and asks for the top level,
    // which holds 0 rows as well.
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 0);
    // The row equal to the count is the first one past the end.
    EXPECT_FALSE(model->index(chooser.count(), 0).isValid());
}

// The cases cover no entries, blank ones, duplicates, multi-byte characters and an empty text
// between long ones, where a wrong start or length of one entry would show in its neighbours.
INSTANTIATE_TEST_SUITE_P(
    Window, PartChoicesShown,
    testing::Values(ChoicesCase{"none", {}}, ChoicesCase{"one_empty", {""}},
                    ChoicesCase{"blank_and_spaces", {"   ", " P2 ", "P1"}},
                    ChoicesCase{"same_twice", {"P1", "P2", "P1"}},
                    ChoicesCase{"beyond_ascii", {"\xc3\x96lpumpe", "\xe6\xb3\xb5-1", "P1"}},
                    ChoicesCase{"long_texts",
                                {std::string(300, 'x'), "", std::string(70000, 'y'), "z"}}),
    [](const testing::TestParamInfo<ChoicesCase> &p) { return std::string(p.param.name); });

// Opening another database replaces the entries: the chooser lists the new ones only, with
// nothing chosen.
TEST(PartChoicesShown, NewEntriesReplaceTheShownOnes)
{
    QComboBox chooser;
    chooser.setEditable(true);
    auto *model = new PartChoicesModel(&chooser);
    chooser.setModel(model);
    model->SetEntries(ChoicesOf({"A1", "A2", "A3"}));
    chooser.setCurrentIndex(2);
    // The spy starts after the first SetEntries, so the one reset it counts is that of the
    // replacement.
    const QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    model->SetEntries(ChoicesOf({"B1"}));
    chooser.setCurrentIndex(-1);
    // An editable chooser keeps its edit text apart from its current index, so both are cleared
    // before the text is checked.
    chooser.clearEditText();
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(chooser.count(), 1);
    EXPECT_EQ(chooser.itemText(0), "B1");
    EXPECT_EQ(chooser.currentText(), QString());
    // An empty list must also remove what was shown, not leave B1 standing.
    model->SetEntries(PartChoices());
    EXPECT_EQ(chooser.count(), 0);
}

}  // namespace
