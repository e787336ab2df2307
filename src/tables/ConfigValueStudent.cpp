/*
 * Supplies the twelve fixed rows of the student table: two without a chapter, then two for each of
 * the five chapters.
 */
#include "tables/ConfigValueStudent.h"

std::vector<ConfigValueStudent> ConfigValueStudent::BuildRows() {
  // Within a chapter's pair the two growth factors are mirrored and add up to 0.05: actor:3 has
  // 0.02 and 0.03, actor:4 has 0.03 and 0.02.
  return {
      {"actor:1", "null", 0, 0, 0.0f, 0.0f, 0.0f, 0.0f},
      {"actor:2", "null", 0, 0, 0.0f, 0.0f, 0.0f, 0.0f},
      {"actor:3", "chapter:1", 0, 20, 0.02f, 0.03f, 25.0f, 10.0f},
      {"actor:4", "chapter:1", 0, 20, 0.03f, 0.02f, 25.0f, 10.0f},
      {"actor:5", "chapter:2", 0, 20, 0.015f, 0.035f, 50.0f, 15.0f},
      {"actor:6", "chapter:2", 0, 20, 0.035f, 0.015f, 50.0f, 15.0f},
      {"actor:7", "chapter:3", 0, 20, 0.01f, 0.04f, 75.0f, 20.0f},
      {"actor:8", "chapter:3", 0, 20, 0.04f, 0.01f, 75.0f, 20.0f},
      {"actor:9", "chapter:4", 0, 20, 0.005f, 0.045f, 100.0f, 25.0f},
      {"actor:10", "chapter:4", 0, 20, 0.045f, 0.005f, 100.0f, 25.0f},
      {"actor:11", "chapter:5", 0, 20, 0.0f, 0.05f, 125.0f, 30.0f},
      {"actor:12", "chapter:5", 0, 20, 0.05f, 0.0f, 125.0f, 30.0f},
  };
}
