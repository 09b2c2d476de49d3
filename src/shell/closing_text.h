// The text written to the console as the program ends, after the graphics screen has closed.
#pragma once

void print_closing_text();
