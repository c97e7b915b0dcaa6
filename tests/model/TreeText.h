#pragma once

#include <string>
#include <vector>

class TPart;
class TProc;

/// The structure below `root` as indented text, one line per object, two blanks per level:
///   TPart 'P' 1 Manufactured
///     TProc 'O1' 3
/// with " (loop)" after an object whose LoopNote is set. Walks without recursion.
std::string TreeText(const TPart &root);

/// Empty when every child names its parent's part identifier as ProcPlan (parts and
/// operations alike); otherwise a line per offender.
std::string ForeignPlans(const TPart &root);

/// The texts of the operation's resources, in list order.
std::vector<std::string> ResourceTexts(const TProc &proc);
