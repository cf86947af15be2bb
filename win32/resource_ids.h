#pragma once

// Shared by the resource script and the code, so plain macros. The icon has the lowest id:
// Explorer shows the first icon of a program as its own.
#define IDI_APOLOGY_GENERATOR 1
#define IDB_PORTRAIT 2
