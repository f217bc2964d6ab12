// Code beside the engine and windows folders.
int flat = 0;
