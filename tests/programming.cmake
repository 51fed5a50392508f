valvora_add_test(tst_fileinfo unit SOURCES unit/tst_fileinfo.cpp LIBS valvora_programming)
valvora_add_test(tst_flash unit SOURCES unit/tst_flash.cpp LIBS valvora_programming)
valvora_add_test(tst_flashjob unit SOURCES unit/tst_flashjob.cpp LIBS valvora_programming)
valvora_add_test(tst_programming widget SOURCES widget/tst_programming.cpp LIBS valvora_app)
valvora_add_test(tst_prog_e2e e2e SOURCES e2e/tst_prog_e2e.cpp LIBS valvora_windowtestsupport
  PARTS "jobs:browseFilesWithArrows,readEtm,cancelReadHalfWay,writeSelectedImage,warningCancelledSendsNothing,warningConfirmedAfterCardLost,slotsCalledDirectly,sdCardFailsDuringRead,sdCardFailsDuringWrite,writeCutOff"
        "words:readWithoutEtmEndsInWords,fileBoxFollowsSelectionWhenRepliesAreLost,fileInfoGivenUpWhenNothingAnswers,fileBoxFollowsCardAndLink,readCutOff,writeWithoutEtmEndsInWords")
add_dependencies(tst_prog_e2e valvora-cable)
# The checks of which image goes into the ETM, apart so that the two long
# runs on the wire go side by side; each in two parts, for the same reason.
valvora_add_test(tst_image_e2e e2e SOURCES e2e/tst_image_e2e.cpp LIBS valvora_windowtestsupport
  PARTS "choice:etmFoundInBootModeAtStart,bootModeWithoutImageInfo,imageForOtherHardware"
        "proof:writeProvedAfterwards,backupOfferedByCard,backupThenWrite,backupReadFails,compareTwoImages")
add_dependencies(tst_image_e2e valvora-cable)
