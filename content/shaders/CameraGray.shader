{"format":"shader/1","name":"Hidden/CameraGray","queue":2000,"props":{"_MainTex":["texture","white"],"_LuminosityAmount":["float",1]}}
