// Placeholder until the shell lands.
int VelmoraMain(int, char**) { return 0; }
