# The release date, written once as YYYY-MM-DD, in the other forms the install needs: the
# manual page's month ("December 2026") and the Debian changelog's RFC 5322 date.
function(zorvanta_release_date iso)
    string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" matched "${iso}")
    if(NOT matched)
        message(FATAL_ERROR "The release date ${iso} is not YYYY-MM-DD")
    endif()
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    # Days since 1970-01-01 in the proleptic Gregorian calendar, counting years from March so
    # that the leap day comes last.
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 9")
    else()
        math(EXPR month "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR yearOfEra "${year} - ${era} * 400")
    math(EXPR dayOfYear "(153 * ${month} + 2) / 5 + ${day} - 1")
    math(EXPR dayOfEra
        "${yearOfEra} * 365 + ${yearOfEra} / 4 - ${yearOfEra} / 100 + ${dayOfYear}")
    math(EXPR seconds "(${era} * 146097 + ${dayOfEra} - 719468) * 86400")

    # CMake writes a time stamp of the moment SOURCE_DATE_EPOCH names, in English.
    set(previous "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} ${seconds})
    string(TIMESTAMP monthName "%B %Y" UTC)
    string(TIMESTAMP rfc5322 "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${previous}")
    set(ZORVANTA_RELEASE_MONTH "${monthName}" PARENT_SCOPE)
    set(ZORVANTA_RELEASE_RFC5322 "${rfc5322}" PARENT_SCOPE)
endfunction()
