# Fails unless the Windows program `program` imports only KERNEL32 and the C
# runtime (MinGW's msvcrt, or the Universal CRT), as `objdump -p` lists them.
execute_process(COMMAND "${objdump}" -p "${program}"
  OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${objdump} cannot read ${program}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "${program} imports nothing: not what objdump should show")
endif()
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll MATCHES "^(kernel32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\\.dll$")
    message(FATAL_ERROR "${program} imports ${dll}, which a Windows user would have to be given")
  endif()
  message(STATUS "imports ${dll}")
endforeach()
