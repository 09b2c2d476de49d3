// The information page shown by INFO.
#pragma once

// Returns with the pointer hidden and the button that ended the page still down.
void show_info_screen();
