#pragma once
// The check behind `pellmora --check-data`: loads every master table and checks the rules
// across tables that the game relies on. Prints one line per table with its record count and
// one line per broken rule.
#include <iosfwd>

namespace Pellmora::MasterDataCheck {

// Loads the tables from the current master resources and checks them; 0 when every rule
// holds, 1 otherwise.
int Run(std::ostream& out);

// Checks the tables already loaded in the master manager; the number of broken rules.
int CheckLoaded(std::ostream& out);

}  // namespace Pellmora::MasterDataCheck
