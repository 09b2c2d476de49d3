// The program's entry function: start-up, the loop of games, shutdown. The game's main()
// calls it; tests call it in-process on the headless backend.
#pragma once

int dropline_main(int argc, char** argv);
