// The idle effect of the wait after a game: the idle counter and its effect every 602 polls
// that find no button down.
#pragma once

void start_idle_count();
void idle_poll();
