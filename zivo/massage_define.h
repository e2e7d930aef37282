// The Define command: the menu of the five input types and the parameter
// screen of the type chosen, among them the settings form of ASCII delimited
// input.
#pragma once

#include <cstdint>
#include <string>

// The type menu's result: 0 after Esc, else the item chosen, 1 to 5, which
// is also the new type.
extern std::int16_t w1;

// The type menu and the chosen type's parameter screen, until one is
// accepted, DBF format is chosen or the menu is left with Esc.  The type is
// stored as soon as it is chosen, before its parameter screen runs.  Needs
// an open input.
void define_massage();

// The settings form of ASCII delimited input: 1 when the user accepted it
// with a usable delimiter (delimiter and keep_quotes then hold the
// answers), 0 when the user cancelled it.
int ask_delim();

// The parameters of No returns input: the record length, and for a record
// longer than a report line the sub-record lines of that one record.  1
// when both were accepted, 0 when either was cancelled.
int define_no_returns();

// The text the form shows for a delimiter: the character itself when it is
// printable, else a backslash and its code in three digits ("\009").
std::string delimiter_text(char shown);
