// Carries the shared precompiled header; no code.
