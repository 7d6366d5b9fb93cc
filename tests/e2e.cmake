# The suites that need a real X server start their own (xvfb-run) and drive the program
# from outside, as a user's desktop does (xdotool, xclip, ImageMagick's import).
find_program(ORVANEL_XVFB_RUN xvfb-run)
find_program(ORVANEL_XDOTOOL xdotool)
find_program(ORVANEL_XCLIP xclip)
find_program(ORVANEL_IMPORT import)
if(NOT (ORVANEL_XVFB_RUN AND ORVANEL_XDOTOOL AND ORVANEL_XCLIP AND ORVANEL_IMPORT))
  message(STATUS "xvfb-run, xdotool, xclip or import missing: no end-to-end tests")
  return()
endif()

add_test(NAME e2e_paste_and_quit
  COMMAND ${ORVANEL_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
          ${CMAKE_CURRENT_SOURCE_DIR}/e2e/paste_and_quit.sh $<TARGET_FILE:orvanel>)
# The real X server, not the offscreen platform.
set_tests_properties(e2e_paste_and_quit PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 60)
