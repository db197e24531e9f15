// The pieces of set selection, shared by the framework's isSetSelected and by
// tools that choose sets with options of their own (ptk_copy).
#pragma once

namespace ptk {

// For set number k: whether "-even" / "-odd" let it pass (1 or 0). "-even"
// wins over "-odd".
int setParityChoice(int argc, char** argv, int k);
// For an option that names one set ("+set 3", "-set 3", value read with
// "%d", -1 when unreadable) and for one that names a list of sets ended by
// "-1" ("+l 0 2 -1", compared as texts): -1 when the option is absent, else
// 1 when set k is chosen, which for a '+' option means named and for a '-'
// option not named. warned is the once-flag of the list's "Missing '-1'"
// warning.
int setValueChoice(int argc, char** argv, const char* option, int k);
int setListChoice(int argc, char** argv, const char* option, int k, int& warned);

}  // namespace ptk
