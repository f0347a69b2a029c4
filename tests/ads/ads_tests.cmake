add_executable(ads_test ads/networks_test.cpp ads/orders_test.cpp ads/adapters_test.cpp ads/native_test.cpp
               ads/callers_test.cpp ads/promotions_test.cpp)
target_link_libraries(ads_test PRIVATE convoy_app GTest::gtest_main)
gtest_discover_tests(ads_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# No socket during a whole autopilot level with every network filling: the program runs under
# strace, which records every network system call; a socket opened from bash shows the trace works.
find_program(STRACE strace)
if(STRACE)
  add_test(NAME ads_no_socket_during_a_level
           COMMAND bash -c "set -e
             probe=\"$1.probe\"; trace=\"$1.trace\"; rm -rf \"$1\"
             \"$2\" -f -qq -e trace=%network -o \"$probe\" bash -c 'exec 3<>/dev/tcp/127.0.0.1/9' 2>/dev/null || true
             grep -q 'socket(' \"$probe\" || { echo 'strace records no socket: the check would prove nothing'; exit 1; }
             \"$2\" -f -qq -e trace=%network -o \"$trace\" \"$3\" --headless --log --data-dir \"$1\" --autoplay --level 1 --truck 0 --ads \"$4\" > \"$1.out\"
             grep -q 'HandleInterstitialLoaded event received' \"$1.out\" || { echo 'no ad loaded'; exit 1; }
             grep -q 'completed' \"$1.out\" || { echo 'the level was not completed'; exit 1; }
             if [ -s \"$trace\" ]; then echo 'network calls:'; cat \"$trace\"; exit 1; fi
             echo 'no network call'"
           ads ${CMAKE_CURRENT_BINARY_DIR}/ads-no-socket ${STRACE} $<TARGET_FILE:convoy>
               ${CMAKE_CURRENT_SOURCE_DIR}/ads/every_network_fills.json)
  # The leak checker cannot stop a traced program's threads, so it stays off here (the sanitizers'
  # other checks run).
  set_tests_properties(ads_no_socket_during_a_level PROPERTIES PASS_REGULAR_EXPRESSION "no network call" TIMEOUT 300
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

add_test(NAME play_ads
         COMMAND bash -c "rm -rf \"$1\" && \"$2\" --headless --log --data-dir \"$1\" --level 1 --truck 0 --script \"$3\""
                 play ${CMAKE_CURRENT_BINARY_DIR}/play-ads $<TARGET_FILE:convoy> ${CMAKE_CURRENT_SOURCE_DIR}/ads/scripts/ads.convoy)
set_tests_properties(play_ads PROPERTIES PASS_REGULAR_EXPRESSION
  "ads: [0-9]+ audience interstitial \"[^\"]+\" close in 3s.*ads: tapped.*log: Interstitial ad clicked[.].*ads: closed.*log: Interstitial ad did close[.].*log: HandleAdLoaded event received.*ads: [0-9]+ admob banner \"[^\"]+\" at top.*log: Interstitial ad failed to load with error: No fill.*ads: took away.*log: Interstitial activity destroyed without being closed first[.].*log: Game should resume[.].*log: HandleRewardedAdFailedToShow event received with message: Internal error.*log: Ad did not finish due to an error")

# The ads drawn in a real window (skipped where xvfb-run is missing).
convoy_window_test(ads_window_test ads/ads_window_test.cpp
                   CONVOY_ADS_WINDOW_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/ads/scripts/window.convoy")
gtest_discover_tests(ads_window_test PROPERTIES TIMEOUT 300)
