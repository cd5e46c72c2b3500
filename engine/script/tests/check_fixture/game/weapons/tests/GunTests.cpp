// Under a tests/ folder: never checked.
int Probe::Run() { return 1; }
