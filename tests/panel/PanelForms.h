#pragma once
// The utility's five forms as its entry point creates them, for tests of the windows in process.
void CreatePanelForms();
// Closes the main window the way the utility does (its close query ends the helper threads) and
// deletes the forms in the reverse order.
void DeletePanelForms();
