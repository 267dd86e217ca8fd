#pragma once

#include "DemoLayout.h"

#include <string>

namespace tv {

// trendview.INI: folders, table list, regional settings, start-up screen,
// acquisition settings and the translation database. now is the time of
// writing (a day number), recorded in the file's heading.
void WriteDemoIni(const DemoLayout& layout, double now);

// PROJECT/VIEWHELP.DBV: the list of trends (code, name, note by code).
void WriteViewHelp(const DemoLayout& layout);

// USERS.INI with a few accounts whose passwords are drawn at random and
// recorded nowhere in clear; returns the number of accounts.
int WriteDemoUsers(const DemoLayout& layout);

// One entry of the users file: 54 hexadecimal digits in 18 groups of three:
// five right levels plus code(k1), the codes of k1 and k2, nine password
// characters (blank-padded) plus code(k2), and two groups nobody reads.
std::string EncodeUserEntry(const std::string& password, const std::string& rights, char k1,
                            char k2, int spare1, int spare2);

} // namespace tv
