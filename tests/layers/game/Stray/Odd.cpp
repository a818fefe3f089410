// Defines a single global integer, zero at start, and includes nothing.
int odd;
