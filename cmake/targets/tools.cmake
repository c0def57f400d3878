# Tools for the art: `contact_sheet` draws every symbol of the art library into one PNG.
add_executable(contact_sheet ${KOVRA_ROOT}/tools/contact_sheet/ContactSheet.cpp)
target_link_libraries(contact_sheet PRIVATE rt_art)
target_compile_definitions(contact_sheet PRIVATE KOVRA_ASSETS="${KOVRA_ROOT}/assets")
