// ashgrove: runs the game headless from its first scene.
#include "app/Ashgrove.h"

int main(int argc, char** argv) {
  app::RunIo io;
  io.handleSignals = true;
  return app::RunAshgrove(argc, argv, io);
}
