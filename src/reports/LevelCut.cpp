/*
 * Words the notes about cut branches; the report's note quotes "cut", so the row's note must keep
 * that word.
 */
#include "LevelCut.h"

namespace reports {

std::string LevelCut::Note(int levels)
{
    return "cut: level " + std::to_string(levels) + " is the last level listed";
}

std::string LevelCut::ReportNote(int levels)
{
    return "Listed to level " + std::to_string(levels) +
           "; the rows noted \"cut\" have lines beyond it that are not listed or counted.";
}

}  // namespace reports
