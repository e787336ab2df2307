// ashgrove: runs the game headless from its first scene, from a script or at a prompt.
#include "frontend/Ashgrove.h"

int main(int argc, char** argv) {
  frontend::RunIo io;
  io.handleSignals = true;
  io.allowPrompt = true;
  return frontend::RunAshgrove(argc, argv, io);
}
