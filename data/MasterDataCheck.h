#pragma once
// The check behind `pellmora --check-data`: loads every master table and checks the rules the
// game relies on, within records and across tables. Prints one line per table with its record
// count and one line per broken rule, naming the table, the record and the field.
#include <iosfwd>

namespace Pellmora::MasterDataCheck {

// Loads the tables from the current master resources and checks them; 0 when every rule
// holds, 1 otherwise.
int Run(std::ostream& out);

// Checks the tables already loaded in the master manager; the number of broken rules.
int CheckLoaded(std::ostream& out);

// The same check, each broken rule logged as a warning ("[MasterData] broken: ..."), as the
// start-up does after loading the tables; the number of broken rules.
int LogBrokenRules();

}  // namespace Pellmora::MasterDataCheck
