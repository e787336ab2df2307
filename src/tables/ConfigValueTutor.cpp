/*
 * Supplies the four fixed rows of tutor numbers, under the same keys as the rows of ConfigTutor.
 */
#include "tables/ConfigValueTutor.h"

std::vector<ConfigValueTutor> ConfigValueTutor::BuildRows() {
  return {
      {"tutor:1", 1, 0, 30, "", 60.0f, 10.0f, 50.0f, 20.0f, 20.0f, 10.0f},
      {"tutor:2", 2, 0, 10, "", 0.0f, 0.5f, 100.0f, 30.0f, 30.0f, 15.0f},
      {"tutor:3", 3, 0, 10, "", 0.0f, 0.02f, 200.0f, 50.0f, 50.0f, 25.0f},
      {"tutor:4", 4, 0, 10, "", 0.0f, 0.02f, 200.0f, 50.0f, 50.0f, 25.0f},
  };
}
