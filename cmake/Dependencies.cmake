# Debian's packages, found the way each one supports best.
find_package(PkgConfig REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
# HTTP in engine/net (its headers; the library is opened when the first request goes out).
find_package(CURL REQUIRED)
# Text measuring in engine/ui (SDL2_ttf needs SDL2 linked beside it).
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf REQUIRED)
# Sound in engine/audio.
find_package(SDL2_mixer REQUIRED)
# Drawing in engine/render: EGL for headless contexts (GL itself is looked up through each context, so no GL
# library is linked), stb for PNG screenshots.
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Video decoding in engine/video (the tests also encode their own small videos).
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
if(ZINTAR_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(ZINTAR_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
# Debian's BulletConfig.cmake holds relative paths, so the find module is used and wrapped in one target.
find_package(Bullet MODULE REQUIRED)
add_library(bullet_physics INTERFACE)
target_include_directories(bullet_physics SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet_physics INTERFACE ${BULLET_LIBRARIES})
add_library(Bullet::Bullet ALIAS bullet_physics)
